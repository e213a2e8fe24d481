#pragma once
// The touch controls layer (scene "scenes/ui/MobileControls"). It runs while paused, joins the
// group `mobile_controls` once ready and frees itself when another member already exists.
//
// This is the layer's shell: the sticks and buttons come with the touch controls proper, so
// its readings are those of released sticks.
#include "engine/math/Vec2.h"
#include "engine/render/CanvasLayer.h"

namespace game {

class MobileControls : public eng::CanvasLayer {
public:
    static constexpr const char* SCENE_PATH = "scenes/ui/MobileControls";
    static constexpr const char* GROUP = "mobile_controls";

    MobileControls();

    eng::Vec2 get_move_vector() const { return {}; }
    eng::Vec2 get_aim_direction() const { return _aim; }
    bool is_aim_assist_enabled() const { return true; }
    bool is_attack_touch_active() const { return false; }
    void vibrate_damage() {}
    void reload_settings() {}

    void _ready() override;

private:
    eng::Vec2 _aim{1, 0};
};

}  // namespace game
