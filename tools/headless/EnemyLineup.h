#pragma once
// A screen with every enemy kind from the real scene table, one row per floor theme over that
// theme's tinted floor, all playing their sequences in turn (idle, move, attack, hurt, dead), for
// captures and the look of the enemy content.
#include <string_view>

#include "engine/core/SceneRegistry.h"

namespace headless {

inline constexpr const char* kEnemyLineupPath = "tools/EnemyLineup";

// The row a kind is shown in: its home theme, the first theme whose ordinary or elite pool lists
// it; the wolf and the slimeball come with the werewolf and the slimes, the mimic with the first
// floors' chests; bosses by their theme.
int enemy_lineup_theme(std::string_view id);

void register_enemy_lineup(eng::SceneRegistry& registry);

}  // namespace headless
