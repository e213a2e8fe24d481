#pragma once
// The arithmetic of an enemy's set-up: HP scaled by a factor (floors, affinities), the floor's
// HP and speed scaling, and HP bonuses. Every scaling rounds half away from zero, keeps its lower
// bound and saturates at the largest int: a floor number that a slot file may hold (two billion)
// gives the largest HP, never an out-of-range conversion.
namespace game {

// The floor below which no scaling applies: max(1, num_floor) - 1.
int floor_depth(int num_floor);
// hp x factor, rounded half away from zero, at least `lower`, at most the largest int.
int scale_hp(int hp, double factor, int lower = 1);
// An HP bonus added to a maximum, at most the largest int.
int add_hp(int hp, int bonus);
// The maximum HP on a floor: unchanged on the first floor (and below), else
// max(10, max_hp x (1 + depth x 0.15)), 0.18 a floor for bosses.
int floor_scaled_max_hp(int max_hp, int num_floor, bool boss);
// The speed factor on a floor: 1 + min(depth x 0.015, 0.12).
double floor_speed_factor(int num_floor);

}  // namespace game
