/*
 * Fills the engine's action map with default events, lays the player's stored choices over them,
 * and writes a new choice back to the controls file. The live bindings are held in the action map
 * alone; this object keeps just the outcome of the last write. Defaults must go in before the
 * stored entries, because a stored entry replaces the events of its action while a missing or
 * damaged one leaves the defaults standing. A rebind or reset changes the map first and the disk
 * second, so it holds for the session even when the disk refuses it.
 */
#include "src/services/InputBindings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/UserDir.h"
#include "src/services/PlayerConfig.h"

namespace game {

using eng::ConfigFile;
using eng::ConfigValue;
using eng::InputEvent;
using eng::InputEventType;
using eng::Key;
using eng::MouseButton;

// The action names double as keys in the controls file, so renaming one orphans the player's
// stored entry: apply_stored would then log it as no rebindable action. The order here is the
// order get_actions returns. The array size must be kept in step, since a short list would leave
// null names at its end.
const std::array<InputBindings::ActionInfo, 11> InputBindings::ACTIONS = {{
    {"move_up", "Move Up"},
    {"move_down", "Move Down"},
    {"move_left", "Move Left"},
    {"move_right", "Move Right"},
    {"ui_attack", "Attack"},
    {"ui_active_ability", "Ability"},
    {"dash", "Dash"},
    {"ui_previous_weapon", "Previous Weapon"},
    {"ui_next_weapon", "Next Weapon"},
    {"ui_throw", "Drop Weapon"},
    {"toggle_minimap", "Minimap"},
}};

namespace {

// Codes we accept back from the file; anything outside is a damaged entry.
constexpr int64_t kMaxPhysicalKey = 0xFFFF;
// The largest 32-bit int, so a code that passes this limit survives the cast to int in
// event_from_entry.
constexpr int64_t kMaxLogicalKey = 0x7FFFFFFF;
constexpr int64_t kMaxLocation = 2;
constexpr int64_t kMaxMouseButton = 32;

// Sets the physical key alone, so a default binding goes by the key's position and not by the
// letter printed on it.
InputEvent key_event(Key k) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.physical_key = k;
    return e;
}

InputEvent mouse_event(MouseButton b) {
    InputEvent e;
    e.type = InputEventType::MouseButton;
    e.button = b;
    return e;
}

// A whole number of a stored entry: `def` when missing, none when present but not a whole number.
std::optional<int64_t> whole_field(const ConfigValue& entry, const char* key, int64_t def) {
    // A missing field and a malformed one must stay distinct: the first takes `def`, the second
    // makes the caller reject the whole entry.
    const ConfigValue* v = entry.find(key);
    if (!v) return def;
    if (v->is_int()) return v->as_int();
    if (v->is_real()) {
        // Accepts a real that holds a whole number: 3.0 gives 3, while 3.5 falls through to none.
        // The limit of 9e15 lies just below 2^53, where doubles still hold every whole number
        // exactly, and it also keeps the cast from overflowing.
        double r = v->as_real();
        if (std::isfinite(r) && r == std::trunc(r) && std::fabs(r) < 9e15) return static_cast<int64_t>(r);
    }
    return std::nullopt;
}

// One of the two key codes is enough. Event kinds other than key and mouse button are refused, as
// binding_entry has no stored form for them.
bool bindable(const InputEvent& e) {
    if (e.type == InputEventType::Key) return e.physical_key != Key::Unknown || e.logical_key != 0;
    if (e.type == InputEventType::MouseButton) return e.button != MouseButton::None;
    return false;
}

}  // namespace

InputBindings& InputBindings::get() {
    static InputBindings inst;
    return inst;
}

std::string InputBindings::config_path() {
    return eng::user_path(CONFIG_FILE_NAME);
}

bool InputBindings::is_rebindable_action(const std::string& action) {
    for (auto& a : ACTIONS)
        if (action == a.action) return true;
    return false;
}

// The first event of each list is the one get_binding_text shows, so move_up reads as W although
// Up works too. An action outside the table gets an empty list.
std::vector<InputEvent> InputBindings::default_events(const std::string& action) {
    if (action == "move_up") return {key_event(Key::W), key_event(Key::Up)};
    if (action == "move_down") return {key_event(Key::S), key_event(Key::Down)};
    if (action == "move_left") return {key_event(Key::A), key_event(Key::Left)};
    if (action == "move_right") return {key_event(Key::D), key_event(Key::Right)};
    if (action == "ui_attack") return {mouse_event(MouseButton::Left)};
    if (action == "ui_active_ability") return {mouse_event(MouseButton::Right)};
    if (action == "dash") return {key_event(Key::Space)};
    if (action == "ui_previous_weapon") return {mouse_event(MouseButton::WheelUp)};
    if (action == "ui_next_weapon") return {mouse_event(MouseButton::WheelDown)};
    if (action == "ui_throw") return {key_event(Key::Q)};
    if (action == "toggle_minimap") return {key_event(Key::M)};
    return {};
}

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

void InputBindings::start() {
    write_status_ = WriteStatus{};
    apply_defaults(false);
    apply_stored();
}

// Without `force`, an action that already has events keeps them, except the four moves, which are
// refilled regardless. With `force`, every action is put back, which is what a reset needs.
void InputBindings::apply_defaults(bool force) {
    auto& in = eng::Input::get();
    for (auto& a : ACTIONS) {
        std::string name = a.action;
        in.add_action(name);
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        bool refill = force || in.action_get_events(name).empty() || name.rfind("move_", 0) == 0;
        if (!refill) continue;
        // Erasing first keeps a second run from adding the same events twice.
        in.action_erase_events(name);
        for (auto& e : default_events(name)) in.action_add_event(name, e);
    }
}

// Entries are judged one by one, so a bad one costs its own action only. A stored event replaces
// the whole default list: with move_up bound to I, both W and Up stop working for it.
void InputBindings::apply_stored() {
    // Every readable entry counts, also in a file with damaged lines (those are logged).
    PlayerConfigRead read = read_player_config(config_path(), "[INPUT]");
    const ConfigFile& cfg = read.cfg;
    auto& in = eng::Input::get();
    for (auto& a : ACTIONS) {
        const ConfigValue* v = cfg.get(SECTION, a.action);
        if (!v) continue;
        std::string why;
        auto ev = event_from_entry(*v, &why);
        // The events are still untouched here, so the text in the log is that of the binding that
        // stays in force.
        if (!ev) {
            eng::log_warning("[INPUT] The stored binding of %s is damaged (%s): it keeps %s", a.action, why.c_str(),
                             get_binding_text(a.action).c_str());
            continue;
        }
        // Erase only once the entry has proved readable; doing it earlier would leave a damaged
        // action with no events.
        in.action_erase_events(a.action);
        in.action_add_event(a.action, *ev);
    }
    // A second pass, from the file's side, finds keys that the loop over ACTIONS never asks for.
    // They are only logged, and a later store() carries them along.
    for (const std::string& key : cfg.keys(SECTION))
        if (!is_rebindable_action(key))
            eng::log_warning("[INPUT] The controls file binds %s, which is no rebindable action: ignored", key.c_str());
}

// ---------------------------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------------------------

std::vector<std::string> InputBindings::get_actions() const {
    std::vector<std::string> out;
    for (auto& a : ACTIONS) out.emplace_back(a.action);
    return out;
}

std::string InputBindings::get_action_label(const std::string& action) const {
    // An action without a label here is shown by its own name.
    for (auto& a : ACTIONS)
        if (action == a.action) return a.label;
    return action;
}

// A button with no case below is shown by its number, so the cast may be given values the enum
// does not name.
std::string InputBindings::mouse_button_text(int button) {
    switch (static_cast<MouseButton>(button)) {
        case MouseButton::Left:
            return "Left Mouse";
        case MouseButton::Right:
            return "Right Mouse";
        case MouseButton::Middle:
            return "Middle Mouse";
        case MouseButton::WheelUp:
            return "Wheel Up";
        case MouseButton::WheelDown:
            return "Wheel Down";
        default:
            return "Mouse " + std::to_string(button);
    }
}

std::string InputBindings::get_binding_text(const std::string& action) const {
    auto& in = eng::Input::get();
    if (!in.has_action(action)) return "Unbound";
    auto events = in.action_get_events(action);
    if (events.empty()) return "Unbound";
    // Only the first event is shown, even when the action has several.
    const InputEvent& e = events.front();
    switch (e.type) {
        case InputEventType::Key: {
            // The physical key takes precedence; the logical code is consulted only when no
            // physical key is known. The fallback below picks its number in the same order.
            std::string name = e.physical_key != Key::Unknown
                                   ? in.key_display_name(e.physical_key)
                                   : in.key_display_name(Key::Unknown, e.logical_key);
            if (!name.empty()) return name;
            // A key the platform has no name for is still told apart by its code.
            const int code = e.physical_key != Key::Unknown ? static_cast<int>(e.physical_key) : e.logical_key;
            return "Key " + std::to_string(code);
        }
        case InputEventType::MouseButton:
            return mouse_button_text(static_cast<int>(e.button));
        default:
            return in.event_text(e);
    }
}

// Tells whether an event may serve as a new binding: a press, not a release. Key repeats are
// refused too, so a key still held down from before is not taken as the player's choice.
bool InputBindings::is_rebindable_event(const InputEvent& e) {
    if (e.type == InputEventType::Key) return e.pressed && !e.echo;
    if (e.type == InputEventType::MouseButton) return e.pressed;
    return false;
}

// Builds a fresh event from the identifying fields only, so press and repeat state never reach the
// action map through set_binding. Other kinds come back unchanged and are turned away by
// bindable().
InputEvent InputBindings::normalized_event(const InputEvent& e) {
    if (e.type == InputEventType::Key) {
        InputEvent k;
        k.type = InputEventType::Key;
        k.physical_key = e.physical_key;
        k.logical_key = e.logical_key;
        k.location = e.location;
        return k;
    }
    if (e.type == InputEventType::MouseButton) return mouse_event(e.button);
    return e;
}

// ---------------------------------------------------------------------------------------------
// Stored form
// ---------------------------------------------------------------------------------------------

ConfigValue InputBindings::binding_entry(const InputEvent& e) {
    // The names written here must match those event_from_entry looks up, or a stored binding would
    // not survive a restart.
    ConfigValue d = ConfigValue::dict();
    if (e.type == InputEventType::Key) {
        d.set("type", "key");
        d.set("physical_keycode", static_cast<int64_t>(e.physical_key));
        d.set("keycode", static_cast<int64_t>(e.logical_key));
        d.set("location", static_cast<int64_t>(e.location));
    } else if (e.type == InputEventType::MouseButton) {
        d.set("type", "mouse");
        d.set("button_index", static_cast<int64_t>(e.button));
    }
    return d;
}

std::optional<InputEvent> InputBindings::event_from_entry(const ConfigValue& entry, std::string* why) {
    auto none = [&](const char* what) -> std::optional<InputEvent> {
        if (why) *why = what;
        return std::nullopt;
    };
    if (!entry.is_dict()) return none("not a {dictionary}");
    const ConfigValue* type = entry.find("type");
    // A missing type gives an empty kind, which matches neither branch and reaches the last
    // return, where the reason tells "missing" from "unknown".
    std::string kind = type ? type->as_text() : std::string();
    if (kind == "key") {
        // Each field may be absent and then counts as 0. An entry with physical_keycode 81 alone
        // is thus valid, with logical code and location 0.
        auto phys = whole_field(entry, "physical_keycode", 0);
        auto logical = whole_field(entry, "keycode", 0);
        auto loc = whole_field(entry, "location", 0);
        if (!phys || !logical || !loc) return none("a key code or location that is not a whole number");
        // The ranges are checked on the 64-bit values, before the casts below could cut a large
        // number down to a plausible key.
        if (*phys < 0 || *phys > kMaxPhysicalKey || *logical < 0 || *logical > kMaxLogicalKey)
            return none("a key code out of range");
        if (*loc < 0 || *loc > kMaxLocation) return none("a key location out of range");
        // An entry naming no key at all would leave the action unusable: keep what it had.
        if (*phys == 0 && *logical == 0) return none("it names no key");
        InputEvent e;
        e.type = InputEventType::Key;
        e.physical_key = static_cast<Key>(*phys);
        e.logical_key = static_cast<int>(*logical);
        e.location = static_cast<int>(*loc);
        return e;
    }
    if (kind == "mouse") {
        // A mouse entry without a button number means the left button.
        auto button = whole_field(entry, "button_index", static_cast<int64_t>(MouseButton::Left));
        if (!button) return none("a button number that is not a whole number");
        if (*button < 1 || *button > kMaxMouseButton) return none("a button number out of range");
        return mouse_event(static_cast<MouseButton>(*button));
    }
    return none(type ? "a \"type\" other than \"key\" or \"mouse\"" : "no \"type\"");
}

// ---------------------------------------------------------------------------------------------
// Changes
// ---------------------------------------------------------------------------------------------

void InputBindings::set_binding(const std::string& action, const std::optional<InputEvent>& event) {
    // A refused request returns before anything changes, and the write status keeps its earlier
    // result.
    if (!is_rebindable_action(action) || !event) return;
    InputEvent e = normalized_event(*event);
    if (!bindable(e)) return;
    auto& in = eng::Input::get();
    in.add_action(action);
    in.action_erase_events(action);
    in.action_add_event(action, e);
    std::string error;
    // A failed store does not undo the binding; the failure is logged and recorded in the write
    // status.
    if (store(action, e, error)) {
        write_status_.succeeded();
        return;
    }
    eng::log_warning("[INPUT] Could not save controls: %s", error.c_str());
    write_status_.failed(error);
}

// Reads the file afresh and changes one entry, so the other actions' stored choices survive. When
// the file is missing or unreadable the read gives no entries, and the new file holds this binding
// alone.
bool InputBindings::store(const std::string& action, const InputEvent& event, std::string& error) {
    const std::string path = config_path();
    // What the file holds stays, damaged lines aside (the original is kept before this rewrite).
    PlayerConfigRead read = read_player_config(path, "[INPUT]");
    // A copy, because write_player_config also needs `read` itself to decide how the old file is
    // treated.
    ConfigFile cfg = read.cfg;
    cfg.set(SECTION, action, binding_entry(event));
    return write_player_config(path, read, cfg, error);
}

void InputBindings::reset_all() {
    const std::string path = config_path();
    // Done before the file is touched, so the defaults apply whatever happens to the removal.
    apply_defaults(true);
    // With no file there is nothing to bring old bindings back, so this counts as a success.
    if (!eng::file_stamp(path).exists) {
        write_status_.succeeded();
        return;
    }
    std::string why;
    if (eng::remove_file(path, &why)) {
        write_status_.succeeded();
        return;
    }
    // The defaults are in force now, but the old file would bring its bindings back next time.
    eng::log_warning("[INPUT] Could not remove controls: %s", why.c_str());
    write_status_.failed(why);
}

}  // namespace game
