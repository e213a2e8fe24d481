/*
 * Puts two sticks, a set of buttons and a skill label on a canvas layer and turns touches into a
 * move vector, an aim direction and input actions. The constructor builds the nodes; _ready() then
 * decides whether this layer stays, and input, per-frame work and clean-up act only once it has
 * set _set_up. _input() ties one finger to each stick and follows it until it lifts, while button
 * presses arrive through a signal. Whatever action is pressed here is let go by a lift, a timer, a
 * pause or the layer leaving the tree.
 */
#include "src/ui/MobileControls.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/os/OS.h"
#include "engine/os/View.h"
#include "engine/render/Texture.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/Player.h"
#include "scenes/ui/PauseMenu.h"
#include "scenes/ui/Theme.h"
#include "src/services/SettingsFile.h"
#include "src/ui/TouchButton.h"

namespace game {

namespace {

constexpr const char* LEFT_STICK = "LeftStick";
constexpr const char* RIGHT_STICK = "RightStick";
constexpr const char* KNOB = "Knob";
// Must match a node name in BUTTONS, because button() looks names up there first and gives null
// for others.
constexpr const char* ABILITY_BUTTON = "AbilityButton";
constexpr const char* ABILITY_NAME = "AbilityName";
constexpr const char* CENTER_BUTTONS = "CenterButtons";

// Where a knob rests: centred on its stick, in the stick's own frame.
constexpr eng::Vec2 KNOB_REST{(MobileControls::STICK_SIZE - MobileControls::KNOB_SIZE) / 2.0f,
                              (MobileControls::STICK_SIZE - MobileControls::KNOB_SIZE) / 2.0f};

std::unique_ptr<eng::TextureRect> make_stick(const char* name, eng::Vec2 center, const char* base,
                                             const char* knob_picture) {
    auto stick = std::make_unique<eng::TextureRect>(name, eng::load_texture(base));
    stick->set_ignore_texture_size(true);
    stick->set_stretch_mode(eng::StretchMode::Scale);
    stick->set_position(center - eng::Vec2{MobileControls::STICK_RADIUS, MobileControls::STICK_RADIUS});
    stick->set_size({MobileControls::STICK_SIZE, MobileControls::STICK_SIZE});
    // Scaling happens about this point, so the centre stays put at any touch scale, and
    // update_stick() measures from that centre.
    stick->set_pivot_offset({MobileControls::STICK_RADIUS, MobileControls::STICK_RADIUS});
    // The layer reads the fingers itself; whatever lies beneath still gets the pointer.
    stick->set_mouse_filter(eng::MouseFilter::Pass);
    stick->self_modulate = theme::TOUCH_STICK;
    // As a child of the stick the knob moves and scales with it, so its positions are given in the
    // unscaled frame of the stick.
    auto* knob = stick->add_child_new<eng::TextureRect>(KNOB, eng::load_texture(knob_picture));
    knob->set_ignore_texture_size(true);
    knob->set_stretch_mode(eng::StretchMode::Scale);
    knob->set_size({MobileControls::KNOB_SIZE, MobileControls::KNOB_SIZE});
    knob->set_position(KNOB_REST);
    knob->set_mouse_filter(eng::MouseFilter::Pass);
    knob->modulate = theme::TOUCH_KNOB;
    return stick;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout

const MobileControls::ButtonSpec* MobileControls::button_spec(const std::string& node) {
    for (const ButtonSpec& b : BUTTONS)
        if (node == b.node) return &b;
    return nullptr;
}

MobileControls::MobileControls() : eng::CanvasLayer("MobileControls") {
    layer = LAYER;
    build_layout();
}

MobileControls::~MobileControls() = default;

void MobileControls::build_layout() {
    add_child(make_stick(LEFT_STICK, LEFT_STICK_CENTER, LEFT_STICK_PICTURE, LEFT_KNOB_PICTURE));
    add_child(make_stick(RIGHT_STICK, RIGHT_STICK_CENTER, RIGHT_STICK_PICTURE, RIGHT_KNOB_PICTURE));

    // Three buttons and the two gaps between them. The sum also centres the row, so another button
    // in it means changing the factors.
    const float row_width = 3.0f * CENTER_BUTTON_SIZE + 2.0f * CENTER_SEPARATION;
    auto* row = add_child_new<eng::HBoxContainer>(CENTER_BUTTONS);
    row->set_separation(CENTER_SEPARATION);
    row->set_mouse_filter(eng::MouseFilter::Ignore);
    row->set_position({(float(eng::kLogicalWidth) - row_width) / 2.0f,
                       float(eng::kLogicalHeight) - CENTER_BOTTOM_MARGIN - CENTER_BUTTON_SIZE});
    row->set_size({row_width, CENTER_BUTTON_SIZE});

    for (const ButtonSpec& spec : BUTTONS) {
        auto b = std::make_unique<TouchButton>(spec.node, eng::load_texture(spec.face));
        b->set_custom_minimum_size(spec.rect.size);
        b->set_size(spec.rect.size);
        b->set_pivot_offset(spec.rect.size * 0.5f);
        b->modulate = theme::TOUCH_BUTTON;
        // The press acts at once: a dash cannot wait for the thumb to lift.
        b->set_action_mode(eng::ActionMode::Press);
        const std::string name = spec.node;
        b->pressed.connect([this, name] { _on_button_pressed(name); }, this);
        // A button of the centre row is placed by its container, the others by their own
        // rectangle. button() follows the same flag to find the parent again.
        if (spec.in_center_row) {
            row->add_child(std::move(b));
        } else {
            b->set_position(spec.rect.position);
            add_child(std::move(b));
        }
    }
    if (TouchButton* skill = button(ABILITY_BUTTON)) {
        skill->set_expand_icon(true);
        skill->set_font_size(SKILL_TEXT_FONT_SIZE);
        for (int s = 0; s < eng::kButtonStateCount; ++s)
            skill->set_font_color(eng::ButtonState(s), theme::TOUCH_SKILL_TEXT);
        // Stands in until there is an icon; _refresh_skill_name() swaps the two.
        skill->set_text(SKILL_TEXT_FALLBACK);
    }

    auto* name = add_child_new<eng::Label>(ABILITY_NAME, SKILL_NAME_FALLBACK);
    name->set_position(ABILITY_NAME_RECT.position);
    name->set_size(ABILITY_NAME_RECT.size);
    name->set_font_size(ABILITY_NAME_FONT_SIZE);
    name->set_font_color(theme::TOUCH_SKILL_NAME);
    name->set_horizontal_alignment(eng::HAlign::Center);
    name->set_mouse_filter(eng::MouseFilter::Ignore);
}

eng::TextureRect* MobileControls::left_stick() const {
    return get_node_as<eng::TextureRect>(LEFT_STICK);
}
eng::TextureRect* MobileControls::right_stick() const {
    return get_node_as<eng::TextureRect>(RIGHT_STICK);
}
eng::TextureRect* MobileControls::left_knob() const {
    eng::TextureRect* s = left_stick();
    // Both knobs carry the same node name, so each is looked up under its own stick.
    return s ? s->get_node_as<eng::TextureRect>(KNOB) : nullptr;
}
eng::TextureRect* MobileControls::right_knob() const {
    eng::TextureRect* s = right_stick();
    return s ? s->get_node_as<eng::TextureRect>(KNOB) : nullptr;
}
eng::HBoxContainer* MobileControls::center_buttons() const {
    return get_node_as<eng::HBoxContainer>(CENTER_BUTTONS);
}
eng::Label* MobileControls::ability_name() const {
    return get_node_as<eng::Label>(ABILITY_NAME);
}

TouchButton* MobileControls::button(const std::string& node) const {
    const ButtonSpec* spec = button_spec(node);
    if (!spec) return nullptr;
    if (spec->in_center_row) {
        eng::HBoxContainer* row = center_buttons();
        return row ? row->get_node_as<TouchButton>(node) : nullptr;
    }
    return get_node_as<TouchButton>(node);
}

std::vector<std::string> MobileControls::held_taps() const {
    std::vector<std::string> out;
    // One entry for each tap still running, so an action tapped twice in quick succession is
    // listed twice.
    for (const HeldTap& t : _held_taps) out.push_back(t.action);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Set-up and settings

void MobileControls::_ready() {
    auto* tree = get_tree();
    if (!tree) return;
    // The layer already in the group stays and a later one frees itself. It returns before _set_up
    // is set, so its _input(), _process() and _exit_tree() do nothing until it is gone. A layer
    // already queued for deletion does not count, which lets a new one take over while the old one
    // leaves.
    for (eng::Node* other : tree->get_nodes_in_group(GROUP))
        if (other != this && !other->is_queued_for_deletion()) {
            queue_free();
            return;
        }
    add_to_group(GROUP);
    set_process_mode(eng::ProcessMode::Always);
    _set_up = true;
    reload_settings();
    center_knobs();
    _refresh_skill_name();
}

void MobileControls::reload_settings() {
    // The pause menu reports a damaged file when it reads it; this reading stays quiet.
    const settings::Values v = settings::read(settings::Logging::Quiet).values;
    _aim_assist = v.aim_assist;
    _haptics = v.haptics;
    _touch_scale = float(settings::clamp_touch_scale(v.touch_scale));
    apply_touch_scale();
}

void MobileControls::apply_touch_scale() {
    const eng::Vec2 s{_touch_scale, _touch_scale};
    // The pivots sit at the centres, so each grows and shrinks about its own centre.
    if (eng::TextureRect* l = left_stick()) l->set_scale(s);
    if (eng::TextureRect* r = right_stick()) r->set_scale(s);
    // Buttons whose spec does not set `scales` keep their size whatever the setting.
    for (const ButtonSpec& spec : BUTTONS)
        if (spec.scales)
            if (TouchButton* b = button(spec.node)) b->set_scale(s);
}

void MobileControls::center_knobs() {
    if (eng::TextureRect* k = left_knob()) k->set_position(KNOB_REST);
    if (eng::TextureRect* k = right_knob()) k->set_position(KNOB_REST);
}

// ---------------------------------------------------------------------------------------------
// Touches and sticks

eng::Vec2 MobileControls::stick_vector(eng::Vec2 p, eng::Vec2 center, float touch_scale) {
    // Dividing by the radius as it appears on screen makes 1 the rim at any scale: an offset of
    // one STICK_RADIUS gives length 1 at scale 1 and 0.8 at scale 1.25. The scale must not be 0;
    // the clamp on loading keeps it at 0.8 or more.
    const eng::Vec2 v = (p - center) / (STICK_RADIUS * touch_scale);
    // The dead zone is cut out, not rescaled: just past it the length starts at about
    // STICK_DEADZONE, not at 0.
    if (v.length() < STICK_DEADZONE) return {};
    // A finger two radii away still gives length 1, in its own direction.
    return v.limit_length(1.0f);
}

bool MobileControls::touches_visible_button(eng::Vec2 p) const {
    for (const ButtonSpec& spec : BUTTONS)
        if (TouchButton* b = button(spec.node); b && eng::control_shows_point(b, p)) return true;
    return false;
}

void MobileControls::_input(eng::InputEvent& event) {
    if (!_set_up) return;
    const bool touch = event.type == eng::InputEventType::ScreenTouch;
    const bool drag = event.type == eng::InputEventType::ScreenDrag;
    if (!touch && !drag) return;
    eng::SceneTree* tree = get_tree();
    // While paused or hidden no finger is taken and the event stays unhandled for others. A lift
    // during a pause is not matched to a stick either, so the pause itself has to let go of them.
    if (!tree || tree->is_paused() || !is_visible()) {
        let_go_when_paused();
        return;
    }
    const int finger = event.index;
    const eng::Vec2 p = event.position;
    if (touch && event.pressed) {
        // Asked before the sticks, so a finger on a button that overlaps a stick does not claim
        // the stick as well.
        if (touches_visible_button(p)) return;  // the button takes it in the interface pass
        eng::TextureRect* left = left_stick();
        eng::TextureRect* right = right_stick();
        // A negative id means the stick is free. The check against the other stick's finger keeps
        // one finger from holding both. The whole square of the picture counts, corners included.
        if (_left_finger < 0 && finger != _right_finger && left && left->get_screen_rect().has_point(p)) {
            _left_finger = finger;
            update_stick(false, p);
            event.handled = true;
        } else if (_right_finger < 0 && finger != _left_finger && right &&
                   right->get_screen_rect().has_point(p)) {
            _right_finger = finger;
            update_stick(true, p);
            // The attack is held from touch-down until release_right(), even while the finger
            // rests in the dead zone.
            eng::Input::get().action_press(ATTACK_ACTION);
            event.handled = true;
        }
        return;
    }
    if (touch) {  // a lift
        // Matched by finger, not by place, so a lift far outside the stick still lets go of it.
        if (finger == _left_finger) {
            release_left();
            event.handled = true;
        } else if (finger == _right_finger) {
            release_right();
            event.handled = true;
        }
        return;
    }
    // A drag is followed beyond the edge of the stick; drags of fingers that hold no stick pass on
    // unhandled.
    if (finger == _left_finger) {
        update_stick(false, p);
        event.handled = true;
    } else if (finger == _right_finger) {
        update_stick(true, p);
        event.handled = true;
    }
}

void MobileControls::update_stick(bool right, eng::Vec2 p) {
    eng::TextureRect* stick = right ? right_stick() : left_stick();
    if (!stick) return;
    const eng::Vec2 v = stick_vector(p, stick->get_screen_rect().center(), _touch_scale);
    if (right) {
        // In the dead zone the last aim stays, which also avoids normalising a zero vector. The
        // aim keeps only the direction, while _move keeps its length, so half a push gives half a
        // vector.
        if (v != eng::Vec2{}) _aim = v.normalized();
    } else {
        _move = v;
    }
    // In the stick's own frame, which its scale turns into 34 x scale on screen.
    if (eng::TextureRect* knob = right ? right_knob() : left_knob())
        knob->set_position(KNOB_REST + v * STICK_RADIUS);
}

void MobileControls::release_left() {
    _left_finger = -1;
    // Cleared along with the finger, because no later drag would bring the vector back to zero.
    _move = {};
    if (eng::TextureRect* k = left_knob()) k->set_position(KNOB_REST);
}

void MobileControls::release_right() {
    // _aim is left alone, so the last direction outlasts the lift.
    _right_finger = -1;
    eng::Input::get().action_release(ATTACK_ACTION);
    if (eng::TextureRect* k = right_knob()) k->set_position(KNOB_REST);
}

void MobileControls::_release_touch_actions() {
    release_left();
    release_right();
}

// A pause that began while a stick was held lets go of it: no attack outlasts a dialog.
void MobileControls::let_go_when_paused() {
    eng::SceneTree* tree = get_tree();
    // The finger test makes this act once for a pause: releasing sets both ids to -1, and the
    // calls in later frames find nothing held.
    if (tree && tree->is_paused() && (_left_finger >= 0 || _right_finger >= 0)) _release_touch_actions();
}

// ---------------------------------------------------------------------------------------------
// Buttons and taps

void MobileControls::_on_button_pressed(const std::string& node) {
    const ButtonSpec* spec = button_spec(node);
    // An unknown name does nothing at all, not even vibrate.
    if (!spec) return;
    _vibrate(spec->vibration_ms);
    switch (spec->effect) {
        case Effect::Tap:
            _tap_action(spec->action);
            break;
        case Effect::Pause: {
            // Done before the menu opens, and also when the scene turns out to have no
            // "PauseMenu".
            _release_touch_actions();
            eng::SceneTree* tree = get_tree();
            eng::Node* scene = tree ? tree->current_scene() : nullptr;
            if (auto* menu = scene ? dynamic_cast<PauseMenu*>(scene->get_node("PauseMenu")) : nullptr)
                menu->open();
            break;
        }
        case Effect::Map: {
            eng::SceneTree* tree = get_tree();
            eng::Node* scene = tree ? tree->current_scene() : nullptr;
            // Toggles the map only; held sticks stay held, unlike with the pause button.
            if (auto* map = scene ? dynamic_cast<eng::CanvasLayer*>(scene->get_node("Minimap")) : nullptr)
                map->set_visible(!map->is_visible());
            break;
        }
    }
}

void MobileControls::_tap_action(const std::string& action) {
    eng::Input& in = eng::Input::get();
    // An action the input does not know is neither pressed nor given a timer.
    if (!in.has_action(action)) return;
    in.action_press(action);
    // The release comes in real time, also while paused, however a hit stop slows the world.
    const uint64_t id = after(
        TAP_SECONDS,
        [this, action] {
            // The first entry of this action is its earliest tap, and all taps last equally long,
            // so it is the one now due. Only that entry goes; a second tap of the same action
            // keeps its own.
            for (auto it = _held_taps.begin(); it != _held_taps.end(); ++it)
                if (it->action == action) {
                    _held_taps.erase(it);
                    break;
                }
            eng::Input::get().action_release(action);
        },
        eng::TimerOptions{.while_paused = true, .ignore_time_scale = true});
    // Kept with its timer id so that release_held_taps() can end the tap early.
    _held_taps.push_back({id, action});
}

void MobileControls::release_held_taps() {
    eng::SceneTree* tree = get_tree();
    for (const HeldTap& t : _held_taps) {
        // A cancelled timer cannot come back later for an entry that is no longer listed. The
        // action is released even when there is no tree to ask.
        if (tree) tree->cancel_timer(t.timer);
        eng::Input::get().action_release(t.action);
    }
    _held_taps.clear();
}

void MobileControls::_vibrate(int msec) {
    // Button presses and damage both pass through here, so the player's haptics setting governs
    // them alike.
    if (_haptics) eng::OS::get().vibrate(msec);
}

void MobileControls::vibrate_damage() {
    _vibrate(DAMAGE_VIBRATION_MS);
}

void MobileControls::_exit_tree() {
    // A duplicate that freed itself in _ready() stops here; otherwise its leaving would release an
    // attack held through the layer that stays.
    if (!_set_up) return;
    // The floor ends: no stick, attack or tap is held into the next one (a tap's release timer
    // goes with the layer, so the tap is let go here).
    _release_touch_actions();
    release_held_taps();
}

// ---------------------------------------------------------------------------------------------
// The skill label, and letting go when a pause begins

void MobileControls::_process(double delta) {
    if (!_set_up) return;
    // Checked each frame because a pause can begin without any touch event. The process mode set
    // in _ready() keeps this running during the pause.
    let_go_when_paused();
    _skill_countdown -= delta;
    if (_skill_countdown <= 0.0) {
        // Starts a full period again without carrying over the overshoot, so a refresh can come up
        // to a frame late.
        _skill_countdown = SKILL_REFRESH_SECONDS;
        _refresh_skill_name();
    }
}

void MobileControls::_refresh_skill_name() {
    eng::Label* label = ability_name();
    TouchButton* skill = button(ABILITY_BUTTON);
    std::string name = SKILL_NAME_FALLBACK;
    eng::TextureRef icon;
    if (Player* player = links::player(this)) {
        name = player->get_current_ability_name();
        // A player without a named ability reads the same as no player: both show the fallback
        // name.
        if (name.empty()) name = SKILL_NAME_FALLBACK;
        icon = player->get_current_ability_icon_texture();
    }
    if (label && label->get_text() != name) label->set_text(name);
    if (!skill) return;
    // This runs again and again, so each setter is called only when its value has changed.
    if (skill->get_icon() != icon) skill->set_icon(icon);
    // Icon and text exclude each other: the fallback text shows only while there is no icon, which
    // includes the time before a player exists.
    const std::string text = icon ? "" : SKILL_TEXT_FALLBACK;
    if (skill->get_text() != text) skill->set_text(text);
}

}  // namespace game
