#pragma once
// The in-run scene: what any node asks of the controller `Game`. The controller is found as the
// current scene of the caller's tree; when that is missing or another kind of scene (the title,
// a test's plain scene), the call is skipped silently. Every call here is a command and is noted
// for tests (Recorder.h) before the controller is looked for.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "scenes/ui/Theme.h"

namespace eng {
class Node;
}

namespace game {
class Game;
}

namespace game::links {

// The in-run controller of the caller's tree, or null.
Game* in_run_scene(const eng::Node* from);

// --- run log, toasts, hints ---
// A run-log line (blank messages are dropped by the log).
void log_event(const eng::Node* from, const std::string& message);
// A rising toast line, also a run-log line, with the pick-up sound its words pick.
void show_pickup_toast(const eng::Node* from, const std::string& text,
                       eng::Color color = theme::TOAST_DEFAULT);
// The toast "TIP  -  <text>" the first time the id is seen in the run.
void show_one_time_hint(const eng::Node* from, const std::string& hint_id, const std::string& text);

// --- banners ---
// A plain banner: `text` in `color`, held `hold` seconds; replaces the one on screen.
void show_banner(const eng::Node* from, const std::string& text, eng::Color color, double hold);
void show_room_modifier(const eng::Node* from, const std::string& title, const std::string& subtitle = "");
void show_boss_intro(const eng::Node* from, const std::string& boss_name);
void show_boss_phase(const eng::Node* from, const std::string& title, const std::string& subtitle = "");
void show_boss_defeated(const eng::Node* from, const std::string& boss_name);
void show_codex_unlock(const eng::Node* from, const std::string& page_name);

// --- combat feedback ---
// Screen shake of `strength`.
void impact_feedback(const eng::Node* from, double strength = 2.0);
// A brief slow-down of the world after a melee hit.
void hit_stop(const eng::Node* from, double duration = 0.025, double slow_scale = 0.12);
// A room reports its clear: counted, logged, the pulse, relic heals.
void show_room_clear(const eng::Node* from);
// A projectile taken from the pool at `pool_path` (below the controller) and launched.
void fire_projectile_from_pool(const eng::Node* from, const std::string& pool_path, eng::Vec2 origin,
                               eng::Vec2 dir);

// --- dialogs and the end of the run ---
// A run event asks for its choice dialog; the event itself is the caller. True when the dialog
// opened (false without an in-run scene, or for an event it cannot show).
bool open_run_event(eng::Node* event);
void open_shop(const eng::Node* from);
// The run-over flow, deferred to the end of the current step.
void defer_player_defeated(const eng::Node* from);
// A boss's death: banner, then the boss reward once its room is clear; deferred to the end of
// the step. `room_instance_id` is the object id of the boss's room (0 for none).
void defer_boss_defeated(const eng::Node* from, const std::string& boss_kind, const std::string& boss_name,
                         uint64_t room_instance_id);

// --- the scene's root (any current scene, not only the in-run one) ---
// Adds a node (a shot, a floating number, an effect) under the current scene; returns it, or
// null (and the node is dropped) when the caller's tree has no current scene.
eng::Node* add_to_scene(const eng::Node* from, std::unique_ptr<eng::Node> node);
// A one-shot frame effect under the current scene; false when it could not be made.
bool spawn_one_shot_effect(const eng::Node* from, const std::string& effect_key, eng::Vec2 world_position,
                           float world_rotation = 0.0f, float scale_mult = 1.0f, bool flip_h = false);

}  // namespace game::links
