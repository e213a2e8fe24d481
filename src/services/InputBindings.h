#pragma once
// InputBindings: the eleven rebindable actions of the game, their labels and default events,
// and the player's own choices kept in quorvane_controls.cfg (section "bindings", one entry per
// rebound action). Everything else reads the actions through the engine's action map by name;
// only the title screen shows and changes bindings through this service.
//
// The bindings file is the player's data: a damaged line or entry is skipped on its own (and
// logged), every valid one counts, and nothing is rewritten or deleted at start. A rebind keeps
// every readable entry, and never overwrites a file that needed repair without keeping its
// original first (quorvane_controls.cfg.bad, .bad.2, ...).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/io/ConfigFile.h"
#include "src/services/WriteStatus.h"

namespace game {

class InputBindings {
public:
    static constexpr const char* CONFIG_FILE_NAME = "quorvane_controls.cfg";
    static constexpr const char* SECTION = "bindings";

    struct ActionInfo {
        const char* action;
        const char* label;
    };
    static const std::array<ActionInfo, 11> ACTIONS;

    // The one service of the process.
    static InputBindings& get();

    // Start-up: makes the eleven actions exist with usable events, then applies the stored
    // bindings. Called once before the first scene.
    void start();

    std::vector<std::string> get_actions() const;
    std::string get_action_label(const std::string& action) const;
    std::string get_binding_text(const std::string& action) const;
    // Binds `event` (a key or mouse-button event) as the action's only event and stores it.
    // Nothing for an action outside the eleven or an event that cannot be bound.
    void set_binding(const std::string& action, const std::optional<eng::InputEvent>& event);
    // Deletes the controls file and puts every action back to exactly its defaults.
    void reset_all();
    // How storing the bindings has gone (a rebind or a reset that could not be stored fails it).
    const WriteStatus& write_status() const { return write_status_; }

    static bool is_rebindable_event(const eng::InputEvent& event);
    static eng::InputEvent normalized_event(const eng::InputEvent& event);

    // --- helpers, public for tests and the title screen ---
    static std::string config_path();
    static bool is_rebindable_action(const std::string& action);
    static std::vector<eng::InputEvent> default_events(const std::string& action);
    // The stored form of an event (an empty dictionary for other kinds).
    static eng::ConfigValue binding_entry(const eng::InputEvent& event);
    // The event of a stored entry; none for an entry that is damaged or of an unknown kind, and
    // then `why` says what is wrong with it.
    static std::optional<eng::InputEvent> event_from_entry(const eng::ConfigValue& entry, std::string* why = nullptr);
    // Display name of a mouse button: "Left Mouse", ..., "Mouse %d".
    static std::string mouse_button_text(int button);

private:
    InputBindings() = default;
    void apply_defaults(bool force);
    void apply_stored();
    bool store(const std::string& action, const eng::InputEvent& event, std::string& error);

    WriteStatus write_status_;
};

}  // namespace game
