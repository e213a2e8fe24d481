#pragma once
// How a typed hit's HP changes by the enemy it lands on: one row per affinity, tried in order.
// Every matching row applies its factor (rounded, at least 1 HP); a row whose factor is 0 ends
// the hit there (nothing reaches the HP intake). Among the stone golem's magic rows only the
// first that holds applies: its raised shield, else water, else any other element.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace game {

enum class HitKind { Melee, Ranged, Magic };

enum class AffinityWhen { Always, ShieldUp, Water, OtherElement };

struct AffinityRow {
    HitKind hit;
    std::string_view kind;      // enemy id; empty: any
    std::string_view modifier;  // elite modifier; empty: any
    AffinityWhen when;
    double factor;              // 0: the intake returns 0 at once
    bool shield_hit;            // the golem's shield flashes
    std::string_view popup;     // empty: no pop-up
    eng::Color colour;
};

// clang-format off
inline constexpr std::array<AffinityRow, 10> AFFINITIES = {{
    {HitKind::Melee,  "cyclops_boss",     "", AffinityWhen::Always,       0.5, false, "RESIST",        {0.82f, 0.76f, 0.62f, 1}},
    {HitKind::Melee,  "stone_golem_boss", "", AffinityWhen::Always,       0.5, false, "RESIST",        {0.72f, 0.78f, 0.84f, 1}},
    {HitKind::Ranged, "cyclops_boss",     "", AffinityWhen::Always,       2.0, false, "EYE HIT!",      {1.0f, 0.86f, 0.36f, 1}},
    {HitKind::Ranged, "stone_golem_boss", "", AffinityWhen::Always,       0.0, false, "ARROWS IMMUNE", {0.68f, 0.78f, 0.9f, 1}},
    {HitKind::Ranged, "", "shielded",         AffinityWhen::Always,       0.7, false, "",              {1, 1, 1, 1}},
    {HitKind::Magic,  "cyclops_boss",     "", AffinityWhen::Always,       0.0, false, "MAGIC IMMUNE",  {0.72f, 0.62f, 1.0f, 1}},
    {HitKind::Magic,  "stone_golem_boss", "", AffinityWhen::ShieldUp,     0.0, true,  "ARCANE SHIELD", {0.45f, 0.82f, 1.0f, 1}},
    {HitKind::Magic,  "stone_golem_boss", "", AffinityWhen::Water,        2.0, false, "WATER WEAK!",   {0.38f, 0.78f, 1.0f, 1}},
    {HitKind::Magic,  "stone_golem_boss", "", AffinityWhen::OtherElement, 0.1, false, "MAGIC RESIST",  {0.7f, 0.72f, 0.94f, 1}},
    {HitKind::Magic,  "", "shielded",         AffinityWhen::Always,       0.5, false, "",              {1, 1, 1, 1}},
}};
// clang-format on

struct AffinityOutcome {
    int hp = 0;              // HP to pass on
    bool blocked = false;    // nothing reaches the HP intake; the intake returns 0
    bool shield_hit = false;
    // The pop-ups asked for, in order (at most two rows match one hit).
    std::array<const AffinityRow*, 2> popups{};
};

// The affinities of a hit of `hp` HP of one kind on enemy `kind` with elite modifier `modifier`.
AffinityOutcome apply_affinities(HitKind hit, std::string_view kind, std::string_view modifier,
                                 std::string_view element, bool shield_up, int hp);

}  // namespace game
