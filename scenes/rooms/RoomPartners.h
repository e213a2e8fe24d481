#pragma once
// The calls that rooms, the floor generator and the room props make into partners that live
// elsewhere in the game: the in-run controller (Game), the player and other fighters, the sound
// service (UiAudio) and the scene transition (SceneTransistor). Each call goes through one hook
// here; a hook left empty skips the call silently, as a missing partner does. wire_room_partners
// fills the hooks from the partners at start-up; tests fill their own.
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vec2.h"

namespace eng {
class Node;
}

namespace game {

struct RoomPartners {
    // --- the in-run controller, the current scene (`caller` is the room or prop calling) ---
    std::function<void(eng::Node& caller)> show_room_clear;
    std::function<void(eng::Node& caller, const std::string& boss_name)> show_boss_intro;
    std::function<void(eng::Node& caller)> open_shop;
    // A run event asks for its dialog (the caller is the event's area).
    std::function<void(eng::Node& event)> open_run_event;
    // --- fighters: the damage intake and the `flying` flag of a body ---
    std::function<bool(eng::Node& body)> offers_take_damage;
    std::function<void(eng::Node& body, int units, eng::Vec2 dir, int force)> take_damage;
    std::function<bool(eng::Node& body)> is_flying;
    // An enemy's current HP when it has one (the room stops counting enemies at 0 HP).
    std::function<std::optional<int>(eng::Node& enemy)> enemy_hp;
    // The player answers pick_up_weapon; a room's detector also accepts such bodies.
    std::function<bool(eng::Node& body)> offers_pick_up_weapon;
    // --- sound and scene transition services ---
    std::function<void(const std::string& key)> play_sfx;
    std::function<void()> ui_click;
    std::function<void(const std::string& scene_path)> start_transition_to;

    static RoomPartners& get();
    // Empties every hook (tests).
    static void reset();
};

// Fills the hooks from the partners that exist in this build. Called once at start-up.
void wire_room_partners();

}  // namespace game
