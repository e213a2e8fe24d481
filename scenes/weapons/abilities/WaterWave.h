#pragma once
// WaterWave: a triangular wash of water, 110 px deep along its facing and 120 px wide at its far
// end, that hits the members of `target_group` in it (never its shooter or the player) with
// water damage every `tick` seconds for `lifetime` seconds, pushing along its facing. Its maker
// places and turns it, sets the shooter and adds it to the scene. Its fill fades out along the
// facing.
#include <string>

#include "engine/math/Color.h"
#include "scenes/weapons/abilities/ElementZone.h"

namespace game {

class WaterWave : public ElementZone {
public:
    static constexpr const char* SCENE_PATH = "scenes/weapons/abilities/WaterWave";
    static constexpr float DEPTH = 110.0f;
    static constexpr float HALF_WIDTH = 60.0f;
    static constexpr float FILL_WIDTH = 120.0f;
    static constexpr float FILL_HEIGHT = 130.0f;
    static constexpr eng::Color FILL_COLOUR{0.5f, 0.8f, 1.0f, 1.0f};
    static constexpr float FILL_ALPHA = 0.45f;  // at the near edge, falling to 0 at the far one
    static constexpr eng::Color FILL_TINT{0.6f, 0.85f, 1.0f, 0.5f};

    WaterWave();

    double lifetime = 0.5;
    double tick = 0.08;
    double dps = 5.0;  // units per second
    int knockback = 35;
    std::string target_group = "enemies";
    int min_tick_damage = 1;

    double age() const { return age_; }
    int tick_units() const;
    bool fill_made() const { return fill_made_; }

    void _ready() override;
    void _physics_process(double delta) override;
    void _draw() override;

private:
    void damage();

    double age_ = 0.0;
    double accumulator_ = 0.0;
    bool fill_made_ = false;
};

}  // namespace game
