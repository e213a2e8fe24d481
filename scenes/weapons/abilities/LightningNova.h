#pragma once
// LightningNova: repeated lightning pulses round a point. Once in the scene it pulses every
// `interval` seconds (the first one `interval` in), `pulses` times, hitting the members of
// `target_group` in its `radius` (never its shooter or the player) with lightning damage and
// flashing a ring each time, then frees itself. Its maker places and turns it, sets the shooter
// and adds it to the scene.
#include <string>

#include "engine/math/Color.h"
#include "scenes/weapons/abilities/ElementZone.h"

namespace game {

class LightningNova : public ElementZone {
public:
    static constexpr const char* SCENE_PATH = "scenes/weapons/abilities/LightningNova";
    static constexpr int FLASH_SEGMENTS = 32;
    static constexpr float FLASH_WIDTH = 2.0f;
    static constexpr eng::Color FLASH_COLOUR{0.8f, 0.9f, 1.0f, 0.9f};
    static constexpr double FLASH_SECONDS = 0.12;

    LightningNova();

    int pulses = 4;
    double interval = 0.12;
    int damage = 1;  // units per pulse
    int knockback = 90;
    float radius = 80.0f;
    std::string target_group = "enemies";

    int pulses_done() const { return pulses_done_; }

    void _ready() override;
    void _physics_process(double delta) override;

private:
    void pulse();
    void flash();

    double accumulator_ = 0.0;
    int pulses_done_ = 0;
};

}  // namespace game
