#pragma once
// The five floor themes. A floor's theme is a pure function of its number: every caller
// (rooms, the floor banner, decoration, variety, the floor key) computes it on its own.
#include <array>
#include <string>

namespace game {

inline constexpr std::array<const char*, 5> THEME_NAMES = {"Slime Warrens", "Beast Warrens", "Stone Crypt",
                                                           "Enchanted Grove", "Ancient Depths"};

// Theme id 0..4. Floors come in three-floor arcs: floors 1-15 meet the five themes in
// order, and from floor 16 on the arcs cycle through them again.
int get_floor_theme_index(int floor_number);
std::string get_floor_theme_name(int floor_number);

}  // namespace game
