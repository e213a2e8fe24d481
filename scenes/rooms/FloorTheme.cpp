/*
 * Derives a floor's theme by integer arithmetic alone: floor 17 gives (16 / 3) % 5 = 0.
 */
#include "scenes/rooms/FloorTheme.h"

namespace game {

int get_floor_theme_index(int floor_number) {
    // Keeps the remainder, and so the array index, from going negative.
    if (floor_number < 1) floor_number = 1;
    return ((floor_number - 1) / 3) % 5;
}

std::string get_floor_theme_name(int floor_number) { return THEME_NAMES[get_floor_theme_index(floor_number)]; }

}  // namespace game
