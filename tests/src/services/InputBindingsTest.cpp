/*
 * Checks how the binding service fills the engine's action map at start, changes it on a rebind or
 * reset, and keeps the changes in a config file. Most tests go through restart(), which empties
 * the map and starts the service again, so what they then see comes from the defaults and the file
 * alone. Damaged files are written by hand, and the tests follow what survives, what is logged and
 * which copy is kept. Action map, log and write hook are shared state, so tests that touch them
 * clear or restore them at the right moment.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ShellTestSupport.h"
#include "engine/io/ConfigFile.h"
#include "src/services/InputBindings.h"

using eng::InputEvent;
using eng::InputEventType;
using eng::Key;
using eng::MouseButton;
using game::InputBindings;

namespace {

class InputBindingsTest : public qvtest::ShellTest {
protected:
    InputBindings& ib() { return InputBindings::get(); }
    eng::Input& in() { return eng::Input::get(); }
    // A fresh process: empty action map, then the service's start-up.
    void restart() {
        // The reset has to come first: start() keeps events already present for actions other than
        // movement, so an old binding left in the map would hide what the file really holds.
        in().reset();
        ib().start();
    }
    std::vector<InputEvent> events(const std::string& action) { return in().action_get_events(action); }
    // Builds the form a binding has in the action map: a physical key with no press, position or
    // logical code. InputEvent::key, in contrast, makes an event as it arrives from the player.
    static InputEvent key(Key k) {
        InputEvent e;
        e.type = InputEventType::Key;
        e.physical_key = k;
        return e;
    }
    static InputEvent mouse(MouseButton b) {
        InputEvent e;
        e.type = InputEventType::MouseButton;
        e.button = b;
        return e;
    }
    // Compares just the fields that identify a binding. Press state, position and handled flag are
    // left out.
    static bool same(const InputEvent& a, const InputEvent& b) {
        return a.type == b.type && a.physical_key == b.physical_key && a.logical_key == b.logical_key &&
               a.location == b.location && a.button == b.button;
    }
    // Order counts, because the first event is the one shown as the binding text. The size check
    // is an ASSERT, so it leaves this helper before the loop could index past the end of got, but
    // the calling test goes on.
    void expect_events(const std::string& action, const std::vector<InputEvent>& want) {
        auto got = events(action);
        ASSERT_EQ(got.size(), want.size()) << action;
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(same(got[i], want[i])) << action << " event " << i;
    }
    std::string controls_text() { return read_user_file(InputBindings::CONFIG_FILE_NAME); }
    bool controls_exist() { return eng::file_exists(InputBindings::config_path()); }
};

TEST_F(InputBindingsTest, WithoutAFileEveryActionHoldsExactlyItsDefaults) {
    restart();
    // The order is part of the expectation as well, not just the set of names.
    EXPECT_EQ(ib().get_actions(),
              (std::vector<std::string>{"move_up", "move_down", "move_left", "move_right", "ui_attack",
                                        "ui_active_ability", "dash", "ui_previous_weapon", "ui_next_weapon",
                                        "ui_throw", "toggle_minimap"}));
    expect_events("move_up", {key(Key::W), key(Key::Up)});
    expect_events("move_down", {key(Key::S), key(Key::Down)});
    expect_events("move_left", {key(Key::A), key(Key::Left)});
    expect_events("move_right", {key(Key::D), key(Key::Right)});
    expect_events("ui_attack", {mouse(MouseButton::Left)});
    expect_events("ui_active_ability", {mouse(MouseButton::Right)});
    expect_events("dash", {key(Key::Space)});
    expect_events("ui_previous_weapon", {mouse(MouseButton::WheelUp)});
    expect_events("ui_next_weapon", {mouse(MouseButton::WheelDown)});
    expect_events("ui_throw", {key(Key::Q)});
    expect_events("toggle_minimap", {key(Key::M)});
    EXPECT_EQ(ib().get_binding_text("move_up"), "W");
    EXPECT_EQ(ib().get_binding_text("ui_next_weapon"), "Wheel Down");
    EXPECT_EQ(ib().get_action_label("ui_throw"), "Drop Weapon");
    // Starting with defaults alone must not create a file. One appears only after a change.
    EXPECT_FALSE(controls_exist());
}

TEST_F(InputBindingsTest, MovementAlwaysStartsFromDefaultsOtherActionsKeepProjectEvents) {
    // Resets the map by hand instead of calling restart(), which would drop the events added here
    // before start() could meet them.
    in().reset();
    in().add_action("move_up");
    in().action_add_event("move_up", key(Key::K));
    in().add_action("dash");
    in().action_add_event("dash", key(Key::LeftShift));
    ib().start();
    // The K added beforehand is gone, as movement is set back to its two default keys. The dash
    // action below keeps its LeftShift and does not get Space.
    expect_events("move_up", {key(Key::W), key(Key::Up)});
    expect_events("dash", {key(Key::LeftShift)});
}

TEST_F(InputBindingsTest, ARebindReplacesAllEventsIsStoredAndSurvivesARestart) {
    restart();
    ib().set_binding("move_up", key(Key::I));
    expect_events("move_up", {key(Key::I)});
    // The default had two keys, W and Up. A rebind replaces the whole list, so the second key must
    // stop working too.
    EXPECT_FALSE(in().event_is_action(InputEvent::key(Key::Up, true), "move_up"));

    eng::ConfigFile cfg;
    ASSERT_EQ(cfg.load(InputBindings::config_path()), eng::ConfigFile::LoadStatus::Ok);
    EXPECT_EQ(cfg.sections(), std::vector<std::string>{"bindings"});
    // Only the changed action is written. The others stay out of the file and take their defaults
    // at the next start.
    EXPECT_EQ(cfg.keys("bindings"), std::vector<std::string>{"move_up"});
    const eng::ConfigValue* v = cfg.get("bindings", "move_up");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->find("type")->as_text(), "key");
    EXPECT_EQ(v->find("physical_keycode")->as_int(), int64_t(Key::I));

    restart();
    expect_events("move_up", {key(Key::I)});
    expect_events("move_down", {key(Key::S), key(Key::Down)});
    EXPECT_EQ(ib().get_binding_text("move_up"), "I");
}

TEST_F(InputBindingsTest, AClickAndAWheelStepBindAsMouseButtonsAndReadBack) {
    restart();
    // The press state and the click position are not part of a binding: after the restart only the
    // button is left.
    ib().set_binding("dash", InputEvent::mouse_button(MouseButton::Left, true, {40, 50}));
    ib().set_binding("ui_throw", InputEvent::mouse_button(MouseButton::WheelUp, true));
    InputEvent odd = InputEvent::key(Key::Z, true);
    // A logical code and a location that differ from the plain case show that all three key fields
    // are stored and read back.
    odd.logical_key = 'y';
    odd.location = 2;
    ib().set_binding("toggle_minimap", odd);
    restart();
    expect_events("dash", {mouse(MouseButton::Left)});
    expect_events("ui_throw", {mouse(MouseButton::WheelUp)});
    InputEvent want = key(Key::Z);
    want.logical_key = 'y';
    want.location = 2;
    expect_events("toggle_minimap", {want});
    EXPECT_EQ(ib().get_binding_text("dash"), "Left Mouse");
}

// Every damaged entry is skipped on its own, and its log line says what was wrong with it and
// what the action keeps instead.
TEST_F(InputBindingsTest, StoredEntriesAreReadOneByOneAndDamagedOnesSkipped) {
    struct Case {
        const char* value;
        std::vector<InputEvent> dash;
        const char* logged;  // null: read without complaint
    };
    const std::vector<InputEvent> start_up = {key(Key::Space)};
    InputEvent q_only = key(Key::Q);
    InputEvent logical_only;
    logical_only.type = InputEventType::Key;
    logical_only.logical_key = 'x';
    // A mouse entry without a button number reads as the left button, and a key entry may name
    // either code alone, such as keycode 120 for 'x'. The remaining rows are rejected, each with
    // its own reason, and dash stays on Space.
    const Case cases[] = {
        {R"({"type": "mouse"})", {mouse(MouseButton::Left)}, nullptr},
        {R"({"type": "mouse", "button_index": 9})", {mouse(MouseButton::Extra2)}, nullptr},
        {R"({"type": "key", "physical_keycode": 20})", {q_only}, nullptr},
        {R"({"type": "key", "keycode": 120})", {logical_only}, nullptr},
        {R"({"type": "joypad", "button_index": 1})", start_up, "a \"type\" other than \"key\" or \"mouse\""},
        {R"({"button_index": 2})", start_up, "no \"type\""},
        {R"(5)", start_up, "not a {dictionary}"},
        {R"("mouse")", start_up, "not a {dictionary}"},
        {R"({"type": "key"})", start_up, "it names no key"},
        {R"({"type": "key", "physical_keycode": -4})", start_up, "a key code out of range"},
        {R"({"type": "key", "physical_keycode": "W"})", start_up, "a key code or location that is not a whole number"},
        {R"({"type": "key", "physical_keycode": 20, "location": 9})", start_up, "a key location out of range"},
        {R"({"type": "mouse", "button_index": 0})", start_up, "a button number out of range"},
        {R"({"type": "mouse", "button_index": 4000})", start_up, "a button number out of range"},
        {R"({"type": "mouse", "button_index": 1.5})", start_up, "a button number that is not a whole number"},
    };
    for (const Case& c : cases) {
        // The second entry is valid in each round, which shows that a damaged dash line does not
        // stop the reading of what follows.
        write_user_file(InputBindings::CONFIG_FILE_NAME,
                        std::string("[bindings]\ndash = ") + c.value +
                            "\nui_throw = {\"type\": \"mouse\", \"button_index\": 3}\n");
        // Cleared before the restart, so a message from the previous round can neither satisfy the
        // check for a logged reason nor spoil the one for an empty log.
        eng::log_clear();
        restart();
        SCOPED_TRACE(c.value);
        expect_events("dash", c.dash);
        expect_events("ui_throw", {mouse(MouseButton::Middle)});
        if (c.logged) {
            EXPECT_TRUE(eng::log_contains(std::string("[INPUT] The stored binding of dash is damaged (") + c.logged +
                                          "): it keeps Space"));
        } else {
            // The text after << is evaluated only when the check fails, so front() is never called
            // on an empty log.
            EXPECT_TRUE(eng::log_lines().empty()) << eng::log_lines().front().text;
        }
    }
}

// One damaged line costs that line only: every valid binding still counts, the next rebind
// keeps them all, and the original is kept as a copy before that rewrite.
TEST_F(InputBindingsTest, OneDamagedLineCostsOnlyThatLine) {
    // The ui_throw entry lacks its closing brace. It is the third line of the file with the
    // section header counted as the first, which is the number the log gives.
    const std::string damaged =
        "[bindings]\n"
        "dash = {\"type\": \"key\", \"physical_keycode\": 9, \"keycode\": 0, \"location\": 0}\n"
        "ui_throw = {\"type\": \"mouse\", \"button_index\": 3\n"
        "toggle_minimap = {\"type\": \"key\", \"physical_keycode\": 21, \"keycode\": 0, \"location\": 0}\n"
        "ui_attack = {\"type\": \"mouse\", \"button_index\": 2}\n";
    write_user_file(InputBindings::CONFIG_FILE_NAME, damaged);
    restart();
    expect_events("dash", {key(Key(9))});
    expect_events("toggle_minimap", {key(Key(21))});
    expect_events("ui_attack", {mouse(MouseButton::Right)});
    // The broken line leaves its action on the default, although the entries before and after it
    // count.
    expect_events("ui_throw", {key(Key::Q)});
    EXPECT_TRUE(eng::log_contains("[INPUT] quorvane_controls.cfg line 3 skipped: dictionary without its closing '}'"));
    EXPECT_EQ(controls_text(), damaged);  // nothing is written at start

    ib().set_binding("move_up", key(Key::I));
    EXPECT_EQ(read_user_file(std::string(InputBindings::CONFIG_FILE_NAME) + ".bad"), damaged);
    eng::ConfigFile cfg;
    ASSERT_EQ(cfg.load(InputBindings::config_path()), eng::ConfigFile::LoadStatus::Ok);
    // The surviving entries keep their order and the new one goes to the end. The skipped ui_throw
    // is not carried over, so its old text exists only in the .bad copy.
    EXPECT_EQ(cfg.keys("bindings"), (std::vector<std::string>{"dash", "toggle_minimap", "ui_attack", "move_up"}));
    ib().set_binding("move_up", key(Key::K));  // the file is whole now: no second copy
    EXPECT_FALSE(eng::file_exists(InputBindings::config_path() + ".bad.2"));
    restart();
    expect_events("dash", {key(Key(9))});
    expect_events("move_up", {key(Key::K)});
}

TEST_F(InputBindingsTest, AFileThatDoesNotParseIsNeverRewrittenAtStart) {
    const std::string damaged = "[bindings]\ndash = {\"type\": \"mouse\"\nthis is not a line\n";
    write_user_file(InputBindings::CONFIG_FILE_NAME, damaged);
    restart();
    expect_events("dash", {key(Key::Space)});
    EXPECT_EQ(controls_text(), damaged);
}

// A second damaged file gets a copy of its own: no kept copy is ever replaced.
TEST_F(InputBindingsTest, EachRebindOverADamagedFileKeepsItsOwnCopy) {
    // Two different kinds of damage, an unclosed section header and a value that cannot be read,
    // so the contents of the two copies can be told apart.
    const std::string first = "[bindings\nmove_up = ???\n", second = "[bindings]\ndash = broken\n";
    write_user_file(InputBindings::CONFIG_FILE_NAME, first);
    restart();
    ib().set_binding("dash", key(Key::F));
    expect_events("dash", {key(Key::F)});
    // Puts new damage over the file that the rebind has just made whole, so the next rebind needs
    // a second copy.
    write_user_file(InputBindings::CONFIG_FILE_NAME, second);
    restart();
    ib().set_binding("dash", key(Key::G));
    // The name .bad is already taken, so the second copy gets .bad.2 and the first keeps its
    // content.
    EXPECT_EQ(read_user_file(std::string(InputBindings::CONFIG_FILE_NAME) + ".bad"), first);
    EXPECT_EQ(read_user_file(std::string(InputBindings::CONFIG_FILE_NAME) + ".bad.2"), second);
    restart();
    expect_events("dash", {key(Key::G)});
}

TEST_F(InputBindingsTest, AFailedWriteWarnsAndTheBindingStaysInForce) {
    restart();
    ib().set_binding("dash", key(Key::F));
    const std::string before = controls_text();
    // A non-empty string from the hook makes that step fail with this text as the reason. The
    // empty string lets the other steps pass.
    eng::set_write_failure_hook([](eng::WriteStep step, const std::string&) {
        return step == eng::WriteStep::Write ? std::string("no space left") : std::string();
    });
    ib().set_binding("dash", key(Key::G));
    ib().set_binding("dash", key(Key::H));
    // The hook is global and has to be removed here, or the save of the J binding further down
    // would fail too.
    eng::set_write_failure_hook(nullptr);
    EXPECT_TRUE(eng::log_contains("[INPUT] Could not save controls: no space left"));
    expect_events("dash", {key(Key::H)});
    // A failed save leaves the previous file whole: it still holds F, while H is in force in the
    // running game.
    EXPECT_EQ(controls_text(), before);
    EXPECT_FALSE(ib().write_status().ok());
    EXPECT_EQ(ib().write_status().reason(), "no space left");
    // Two failed saves in a row, for G and H, count as one streak.
    EXPECT_EQ(ib().write_status().failure_streaks(), 1u);
    ib().set_binding("dash", key(Key::J));  // the next change is stored again
    EXPECT_TRUE(ib().write_status().ok());
    restart();
    expect_events("dash", {key(Key::J)});
}

// A folder where the controls file should be: neither a rebind nor a reset can be stored, and
// both say so; the folder stays.
TEST_F(InputBindingsTest, AFolderInTheFilesPlaceFailsRebindAndResetWithTheirReasons) {
    // Creates a folder under the file's own name with another inside it, so it is not empty and
    // its content can be checked at the end.
    std::filesystem::create_directories(InputBindings::config_path() + "/inside");
    restart();
    ib().set_binding("dash", key(Key::F));
    expect_events("dash", {key(Key::F)});
    // The rebind fails while reading what is already stored, whereas the reset fails at removing
    // it, hence two different reasons for the same folder.
    EXPECT_EQ(ib().write_status().reason(), "it cannot be read (is a folder)");
    ib().reset_all();
    // The reset takes effect in the action map even though the stored file could not be removed.
    expect_events("dash", {key(Key::Space)});
    EXPECT_EQ(ib().write_status().reason(), "is a folder");
    EXPECT_TRUE(eng::log_contains("[INPUT] Could not remove controls: is a folder"));
    EXPECT_TRUE(eng::dir_exists(InputBindings::config_path() + "/inside"));
}

TEST_F(InputBindingsTest, BindingsThatCannotBeMadeChangeNothingAndWriteNothing) {
    restart();
    // Neither ui_cancel nor jump is in the list of rebindable actions. They are ignored and must
    // not be added to the map as a side effect either.
    ib().set_binding("ui_cancel", key(Key::F));
    ib().set_binding("jump", key(Key::F));
    ib().set_binding("dash", std::nullopt);
    ib().set_binding("dash", InputEvent::touch(0, true, {10, 10}));
    // A key event with neither a physical nor a logical code names no key, so there is nothing to
    // bind.
    ib().set_binding("dash", InputEvent::key(Key::Unknown, true));
    EXPECT_FALSE(controls_exist());
    EXPECT_FALSE(in().has_action("ui_cancel"));
    EXPECT_FALSE(in().has_action("jump"));
    expect_events("dash", {key(Key::Space)});
}

TEST_F(InputBindingsTest, TwoActionsMayShareAnEvent) {
    restart();
    ib().set_binding("dash", key(Key::E));
    // No conflict check takes place: the second binding does not take the key away from the first.
    ib().set_binding("ui_throw", key(Key::E));
    expect_events("dash", {key(Key::E)});
    expect_events("ui_throw", {key(Key::E)});
}

TEST_F(InputBindingsTest, ResetDeletesTheFileAndRestoresEveryDefault) {
    restart();
    ib().set_binding("move_left", key(Key::J));
    ib().set_binding("ui_attack", mouse(MouseButton::Right));
    // Must hold first, otherwise the later check that the file is gone would prove nothing.
    ASSERT_TRUE(controls_exist());
    ib().reset_all();
    EXPECT_FALSE(controls_exist());
    expect_events("move_left", {key(Key::A), key(Key::Left)});
    expect_events("ui_attack", {mouse(MouseButton::Left)});

    // Also without a file, and with a project event that a reset replaces.
    in().action_erase_events("dash");
    in().action_add_event("dash", key(Key::LeftShift));
    // Unlike start(), which would keep the LeftShift, a reset puts the default in place of
    // whatever the action holds.
    ib().reset_all();
    EXPECT_FALSE(controls_exist());
    expect_events("dash", {key(Key::Space)});
}

TEST_F(InputBindingsTest, BindingTexts) {
    restart();
    // An action the service does not know reads as unbound, and its label falls back to the name
    // that was asked for.
    EXPECT_EQ(ib().get_binding_text("jump"), "Unbound");
    EXPECT_EQ(ib().get_action_label("jump"), "jump");
    in().action_erase_events("dash");
    EXPECT_EQ(ib().get_binding_text("dash"), "Unbound");

    struct Case {
        MouseButton button;
        const char* text;
    };
    // Buttons without a name of their own are shown by number, such as WheelLeft as "Mouse 6".
    const Case mice[] = {{MouseButton::Left, "Left Mouse"},      {MouseButton::Right, "Right Mouse"},
                         {MouseButton::Middle, "Middle Mouse"},  {MouseButton::WheelUp, "Wheel Up"},
                         {MouseButton::WheelDown, "Wheel Down"}, {MouseButton::WheelLeft, "Mouse 6"},
                         {MouseButton::Extra1, "Mouse 8"}};
    for (const Case& c : mice) {
        ib().set_binding("dash", mouse(c.button));
        EXPECT_EQ(ib().get_binding_text("dash"), c.text);
    }
    InputEvent logical = InputEvent::key(Key::Unknown, true);
    // With no physical key the text comes from the logical code, shown in upper case.
    logical.logical_key = 'q';
    ib().set_binding("dash", logical);
    EXPECT_EQ(ib().get_binding_text("dash"), "Q");
    ib().set_binding("dash", key(static_cast<Key>(3000)));  // a key with no name: told by its code
    EXPECT_EQ(ib().get_binding_text("dash"), "Key 3000");
    InputEvent unnamed_logical = InputEvent::key(Key::Unknown, true);
    // 0x40000999 is 1073744281 in decimal, the number expected in the text when a logical code has
    // no name either.
    unnamed_logical.logical_key = 0x40000999;
    ib().set_binding("dash", unnamed_logical);
    EXPECT_EQ(ib().get_binding_text("dash"), "Key 1073744281");
}

TEST_F(InputBindingsTest, WhichEventsAreRebindable) {
    struct Case {
        InputEvent event;
        bool rebindable;
    };
    // Only a fresh press of a key or mouse button counts, and a wheel step is such a press.
    // Repeats, releases, motion and touch must not end up as a binding.
    const Case cases[] = {
        {InputEvent::key(Key::F, true), true},
        {InputEvent::key(Key::F, true, true), false},  // auto-repeat
        {InputEvent::key(Key::F, false), false},
        {InputEvent::mouse_button(MouseButton::Left, true), true},
        {InputEvent::mouse_button(MouseButton::Extra2, true), true},
        {InputEvent::mouse_button(MouseButton::WheelDown, true), true},
        {InputEvent::mouse_button(MouseButton::Left, false), false},
        {InputEvent::mouse_motion({3, 4}), false},
        {InputEvent::touch(0, true, {3, 4}), false},
        {InputEvent::drag(0, {3, 4}), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(InputBindings::is_rebindable_event(cases[i].event), cases[i].rebindable) << "case " << i;
}

TEST_F(InputBindingsTest, NormalizedEventsKeepOnlyTheirCodes) {
    InputEvent k = InputEvent::key(Key::F, true);
    k.logical_key = 'f';
    k.location = 1;
    k.position = {5, 6};
    k.handled = true;
    // Both codes and the location stay because they tell which key it is. What described the
    // moment of the press goes back to its default.
    InputEvent nk = InputBindings::normalized_event(k);
    EXPECT_EQ(nk.type, InputEventType::Key);
    EXPECT_EQ(nk.physical_key, Key::F);
    EXPECT_EQ(nk.logical_key, 'f');
    EXPECT_EQ(nk.location, 1);
    EXPECT_FALSE(nk.pressed);
    EXPECT_FALSE(nk.handled);
    EXPECT_EQ(nk.position, eng::Vec2{});

    InputEvent m = InputEvent::mouse_button(MouseButton::Right, true, {7, 8});
    // The mask says which buttons were held at the time, so it is cleared like the position.
    m.button_mask = 3;
    InputEvent nm = InputBindings::normalized_event(m);
    EXPECT_EQ(nm.button, MouseButton::Right);
    EXPECT_FALSE(nm.pressed);
    EXPECT_EQ(nm.button_mask, 0);
    EXPECT_EQ(nm.position, eng::Vec2{});

    InputEvent t = InputEvent::touch(2, true, {1, 1});
    EXPECT_EQ(InputBindings::normalized_event(t).index, 2);
    // A touch can be normalized and keeps its index, but it has no stored form: its entry is an
    // empty dictionary.
    EXPECT_EQ(InputBindings::binding_entry(t), eng::ConfigValue::dict());
}

}  // namespace
