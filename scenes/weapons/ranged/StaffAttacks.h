#pragma once
// Small helpers the staffs' attacks share: linear blends and turned directions.
#include <algorithm>

#include "engine/math/Vec2.h"

namespace game::staff_attacks {

inline constexpr float kDegree = 3.14159265358979f / 180.0f;

inline float lerp(float a, float b, double p) {
    return a + (b - a) * static_cast<float>(p);
}
// The aim turned by `degrees`.
inline eng::Vec2 turned(eng::Vec2 aim, float degrees) {
    return aim.rotated(degrees * kDegree);
}
// The side shots' angle of a charged spray: never narrower than at power 0.25.
inline float spread(float full_degrees, double power) {
    return full_degrees * static_cast<float>(std::clamp(power, 0.25, 1.0));
}

}  // namespace game::staff_attacks
