/*
 * Passes a hit's HP down the affinity table, each matching row scaling what the rows before it
 * left, until the table ends or a zero factor blocks the hit.
 */
#include "scenes/characters/Enemies/Base/EnemyAffinities.h"

#include "scenes/characters/Enemies/Base/EnemyScaling.h"

namespace game {

namespace {
// A raised shield makes both element cases fail, so at most one of the three golem conditions
// holds for a hit.
bool holds(AffinityWhen when, std::string_view element, bool shield_up) {
    switch (when) {
        case AffinityWhen::Always:
            return true;
        case AffinityWhen::ShieldUp:
            return shield_up;
        case AffinityWhen::Water:
            return !shield_up && element == "water";
        case AffinityWhen::OtherElement:
            return !shield_up && element != "water";
    }
    return false;
}
}  // namespace

AffinityOutcome apply_affinities(HitKind hit, std::string_view kind, std::string_view modifier,
                                 std::string_view element, bool shield_up, int hp) {
    AffinityOutcome out;
    out.hp = hp;
    size_t popups = 0;
    for (const AffinityRow& row : AFFINITIES) {
        if (row.hit != hit) continue;
        if (!row.kind.empty() && row.kind != kind) continue;
        if (!row.modifier.empty() && row.modifier != modifier) continue;
        if (!holds(row.when, element, shield_up)) continue;
        // Recorded before the factor is tested, so a blocked hit still reports its pop-up and
        // shield flash.
        if (!row.popup.empty() && popups < out.popups.size()) out.popups[popups++] = &row;
        out.shield_hit = out.shield_hit || row.shield_hit;
        if (row.factor <= 0.0) {
            out.blocked = true;
            out.hp = 0;
            return out;
        }
        // Factors compound: 20 ranged HP on a shielded cyclops become 40 at 2.0, then 28 at 0.7.
        out.hp = scale_hp(out.hp, row.factor, 1);
    }
    return out;
}

}  // namespace game
