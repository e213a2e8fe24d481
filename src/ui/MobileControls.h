#pragma once
// The touch controls layer (scene "scenes/ui/MobileControls"): two virtual sticks, the left one
// to move and the right one to aim and hold the attack, and seven buttons (dash, the weapon's
// skill, previous / drop / next weapon, pause, minimap). The in-run scene adds it on touch
// devices; the player and the weapons poll it (scenes/links/TouchControls.h).
//
//   LeftStick (Knob)   RightStick (Knob)   DashButton   AbilityButton   AbilityName
//   CenterButtons: PrevWeaponButton ThrowButton NextWeaponButton
//   PauseButton   MapButton
//
// It runs always, also while paused, joins the group `mobile_controls` once ready and frees a
// second copy. Touches are read in the early pass: a finger down on a visible button is left to
// the button; else a free stick under it takes it (the right one also holds `ui_attack`); else
// it passes on to the HUD, the world's taps and menus. A drag steers the stick its finger holds,
// even outside it; a lift frees it. While the layer is hidden or the tree paused, touches are
// ignored, and a pause that starts while a stick is held lets go of both sticks.
//
// Sections: layout; set-up and settings; touches and sticks; buttons and taps; skill label.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rect2.h"
#include "engine/math/Vec2.h"
#include "engine/render/CanvasLayer.h"

namespace eng {
class Control;
class HBoxContainer;
class Label;
class TextureRect;
struct InputEvent;
}  // namespace eng

namespace game {

class TouchButton;

class MobileControls : public eng::CanvasLayer {
public:
    static constexpr const char* SCENE_PATH = "scenes/ui/MobileControls";
    static constexpr const char* GROUP = "mobile_controls";
    static constexpr int LAYER = 90;  // over the HUD and the overlay, under the pause menu and dialogs

    static constexpr float STICK_RADIUS = 34.0f;    // the stick's travel, px at scale 1
    static constexpr float STICK_DEADZONE = 0.18f;  // deflection below which a stick reads zero
    static constexpr double TAP_SECONDS = 0.045;    // a button's action is held this long
    static constexpr double SKILL_REFRESH_SECONDS = 0.25;
    static constexpr int DAMAGE_VIBRATION_MS = 32;
    static constexpr const char* SKILL_NAME_FALLBACK = "Skill";
    static constexpr const char* SKILL_TEXT_FALLBACK = "SKILL";
    static constexpr const char* ATTACK_ACTION = "ui_attack";

    // --- layout (logical pixels of the 480 x 270 view) ---
    // The sticks: 68 px across, knobs 28 px; the left one at the bottom left, clear of the
    // run-log button above it, the right one at the bottom right.
    static constexpr float STICK_SIZE = 2.0f * STICK_RADIUS;
    static constexpr float KNOB_SIZE = 28.0f;
    static constexpr eng::Vec2 LEFT_STICK_CENTER{56.0f, 214.0f};
    static constexpr eng::Vec2 RIGHT_STICK_CENTER{424.0f, 214.0f};
    static constexpr const char* LEFT_STICK_PICTURE = "assets/sprites/ui/touch/stick_move.png";
    static constexpr const char* RIGHT_STICK_PICTURE = "assets/sprites/ui/touch/stick_aim.png";
    static constexpr const char* LEFT_KNOB_PICTURE = "assets/sprites/ui/touch/knob_move.png";
    static constexpr const char* RIGHT_KNOB_PICTURE = "assets/sprites/ui/touch/knob_aim.png";
    // The skill's name under its button. The dash and skill buttons sit above the right stick,
    // under the overlay's lines when the minimap pushes them down, at every touch scale.
    static constexpr eng::Rect2 ABILITY_NAME_RECT{{420.0f, 150.0f}, {56.0f, 8.0f}};
    static constexpr int ABILITY_NAME_FONT_SIZE = 6;
    static constexpr int SKILL_TEXT_FONT_SIZE = 6;
    // The weapon buttons' row at the bottom centre.
    static constexpr float CENTER_BUTTON_SIZE = 24.0f;
    static constexpr float CENTER_SEPARATION = 6.0f;
    static constexpr float CENTER_BOTTOM_MARGIN = 6.0f;

    // What a button does: taps an action, pauses, or flips the minimap.
    enum class Effect { Tap, Pause, Map };
    // One row per button: its node, where it sits (a weapon button only takes its size: the
    // row places it), its face picture, its vibration and what it does.
    struct ButtonSpec {
        const char* node;
        eng::Rect2 rect;
        const char* face;
        int vibration_ms;
        Effect effect;
        const char* action;  // for Tap
        bool scales;         // grows and shrinks with the touch scale
        bool in_center_row;
    };
    static constexpr ButtonSpec BUTTONS[] = {
        {"DashButton",
         {{390.0f, 136.0f}, {28.0f, 28.0f}},
         "assets/sprites/ui/touch/button_dash.png",
         16,
         Effect::Tap,
         "dash",
         true,
         false},
        {"AbilityButton",
         {{434.0f, 118.0f}, {28.0f, 28.0f}},
         "assets/sprites/ui/touch/button_skill.png",
         20,
         Effect::Tap,
         "ui_active_ability",
         true,
         false},
        {"PrevWeaponButton",
         {{0, 0}, {CENTER_BUTTON_SIZE, CENTER_BUTTON_SIZE}},
         "assets/sprites/ui/touch/button_prev.png",
         10,
         Effect::Tap,
         "ui_previous_weapon",
         false,
         true},
        {"ThrowButton",
         {{0, 0}, {CENTER_BUTTON_SIZE, CENTER_BUTTON_SIZE}},
         "assets/sprites/ui/touch/button_drop.png",
         12,
         Effect::Tap,
         "ui_throw",
         false,
         true},
        {"NextWeaponButton",
         {{0, 0}, {CENTER_BUTTON_SIZE, CENTER_BUTTON_SIZE}},
         "assets/sprites/ui/touch/button_next.png",
         10,
         Effect::Tap,
         "ui_next_weapon",
         false,
         true},
        // Beside the HUD's bar, right of where the weapon's name flashes.
        {"PauseButton",
         {{236.0f, 12.0f}, {18.0f, 18.0f}},
         "assets/sprites/ui/touch/button_pause.png",
         10,
         Effect::Pause,
         nullptr,
         false,
         false},
        {"MapButton",
         {{258.0f, 12.0f}, {18.0f, 18.0f}},
         "assets/sprites/ui/touch/button_map.png",
         8,
         Effect::Map,
         nullptr,
         false,
         false},
    };
    static const ButtonSpec* button_spec(const std::string& node);

    // A stick's vector for a finger at `p`, the stick's centre at `center` on screen: zero inside
    // the deadzone, else of length 0.18 to 1.
    static eng::Vec2 stick_vector(eng::Vec2 p, eng::Vec2 center, float touch_scale);

    MobileControls();
    ~MobileControls() override;

    // --- what the player and the weapons poll ---
    eng::Vec2 get_move_vector() const { return _move; }
    eng::Vec2 get_aim_direction() const { return _aim; }
    // The right stick's finger holds the attack.
    bool is_attack_touch_active() const { return _right_finger >= 0; }
    bool is_aim_assist_enabled() const { return _aim_assist; }
    // A short vibration for a hit taken (with haptics on).
    void vibrate_damage();
    // Reads the three touch settings again and scales the sticks and the dash and skill buttons.
    void reload_settings();

    // --- state, for the scene's parts and tests ---
    bool haptics_enabled() const { return _haptics; }
    float touch_scale() const { return _touch_scale; }
    int left_finger() const { return _left_finger; }
    int right_finger() const { return _right_finger; }
    eng::TextureRect* left_stick() const;
    eng::TextureRect* right_stick() const;
    eng::TextureRect* left_knob() const;
    eng::TextureRect* right_knob() const;
    TouchButton* button(const std::string& node) const;
    eng::Label* ability_name() const;
    eng::HBoxContainer* center_buttons() const;
    // Actions pressed by a button and not yet released, in the order they were pressed.
    std::vector<std::string> held_taps() const;

    // --- the parts of the behaviour (called by the handlers, and by tests) ---
    void _on_button_pressed(const std::string& node);
    void _tap_action(const std::string& action);
    void _vibrate(int msec);
    void _release_touch_actions();
    void _refresh_skill_name();

    void _ready() override;
    void _process(double delta) override;
    void _input(eng::InputEvent& event) override;
    void _exit_tree() override;

private:
    void build_layout();
    void apply_touch_scale();
    void center_knobs();
    bool touches_visible_button(eng::Vec2 p) const;
    // Steers the left (false) or right (true) stick from a finger at `p`.
    void update_stick(bool right, eng::Vec2 p);
    void release_left();
    void release_right();
    void let_go_when_paused();
    void release_held_taps();

    bool _set_up = false;
    int _left_finger = -1;
    int _right_finger = -1;
    eng::Vec2 _move;
    eng::Vec2 _aim{1, 0};
    bool _aim_assist = true;
    bool _haptics = true;
    float _touch_scale = 1.0f;
    double _skill_countdown = 0.0;
    struct HeldTap {
        uint64_t timer;
        std::string action;
    };
    std::vector<HeldTap> _held_taps;
};

}  // namespace game
