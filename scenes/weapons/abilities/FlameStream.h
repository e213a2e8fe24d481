#pragma once
// FlameStream: a wedge of fire in front of its wielder, `default_length` px long and twice
// `default_half_angle_deg` wide, that hurts every fighter in it but its shooter with fire damage
// every 0.2 s for the duration it is begun with, pushing along its facing. Its maker adds it to
// the scene, then calls `begin`; one never begun goes on its first tick.
#include "engine/math/Color.h"
#include "scenes/weapons/abilities/ElementZone.h"

namespace game {

class FlameStream : public ElementZone {
public:
    static constexpr const char* SCENE_PATH = "scenes/weapons/abilities/FlameStream";
    static constexpr float START_AHEAD = 18.0f;  // px from the origin along the angle
    static constexpr double TICK = 0.2;
    static constexpr int KNOCKBACK = 120;
    static constexpr float OUTLINE_WIDTH = 7.0f;
    static constexpr eng::Color OUTLINE_COLOUR{1.0f, 0.55f, 0.18f, 0.65f};

    FlameStream();

    float default_length = 120.0f;
    float default_half_angle_deg = 24.0f;

    // `dps`: whole units per tick (at least 1).
    void begin(eng::Vec2 origin, float angle, double duration, int dps = 5, eng::Node* shooter = nullptr);
    int units_per_tick() const { return units_; }
    double time_left() const { return time_left_; }

    void _physics_process(double delta) override;

private:
    void damage();

    double time_left_ = 0.0;
    double accumulator_ = 0.0;
    int units_ = 5;
};

}  // namespace game
