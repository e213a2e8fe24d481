/*
 * Answers lookups on the secret tables: rows by roll or kind, the step's chance and the tile tint.
 */
#include "scenes/rooms/secrets/SecretTables.h"

#include <algorithm>
#include <cstdint>

namespace game::secrets {

const SecretKindRow& secret_kind_for_roll(int roll) {
    // Relies on rows sorted by `last_roll`: 40 passes 15, 29 and 38 and stops at 57,
    // `treasure_choice`.
    for (const SecretKindRow& row : SECRET_KINDS)
        if (roll <= row.last_roll) return row;
    return SECRET_KINDS.back();
}

const SecretKindRow* secret_kind_row(std::string_view kind) {
    for (const SecretKindRow& row : SECRET_KINDS)
        if (row.kind == kind) return &row;
    return nullptr;
}

bool is_shrine(std::string_view kind) {
    return kind == "blood_shrine" || kind == "fortune_shrine" || kind == "chaos_shrine";
}

// With the last alcove on floor 3, floor 5 is overdue and gets 0.92.
double secret_chance(int theme, int num_floor, int last_secret_floor) {
    double c = theme >= 2 ? CHANCE_LATE_THEMES : CHANCE_EARLY_THEMES;
    // Widened so that the default of -99 cannot wrap near the largest floor number.
    if (int64_t(num_floor) >= int64_t(last_secret_floor) + OVERDUE_FLOORS) c = std::max(c, CHANCE_OVERDUE);
    return c;
}

std::span<const PropRow> alcove_props(std::string_view kind) {
    for (const KindProps& row : ALCOVE_PROPS)
        if (row.kind == kind) return {row.props.data(), size_t(row.count)};
    return {OTHER_KIND_PROPS.props.data(), size_t(OTHER_KIND_PROPS.count)};
}

float alcove_tile_tint(float channel) {
    // A channel of 0.18 gives 0.924; below 0.05 the minimum of 0.82 holds.
    return std::clamp(TILE_TINT_BASE + TILE_TINT_SLOPE * channel, TILE_TINT_MIN, TILE_TINT_MAX);
}

}  // namespace game::secrets
