#pragma once
// The fighters' calls to their partners in other subsystems: the in-run scene controller (the
// current scene), the interface sound service, the touch controls (first of the group
// "mobile_controls") and the one-shot effect scene. Each call finds its partner, tests it and
// calls it; a missing partner skips the call silently (a query then answers "nothing").
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace game::links {

// Interface sound service: plays an effect sound by key ("player_hit", "dash", ...).
void play_sfx(const std::string& key);

// In-run scene: screen shake of `strength`.
void impact_feedback(eng::Node* from, double strength);
// In-run scene: the run-over flow, deferred to the end of the current step.
void defer_player_defeated(eng::Node* from);
// In-run scene: a rising toast line (also a run-log line).
void show_pickup_toast(eng::Node* from, const std::string& text, eng::Color color);

// Touch controls: the first node of the group "mobile_controls", or null.
eng::Node* find_touch_controls(eng::Node* from);
void touch_vibrate_damage(eng::Node* controls);
// The stick's move vector (may be zero); none when the controls do not offer one.
std::optional<eng::Vec2> touch_move_vector(eng::Node* controls);
// The aim stick's direction; none when the controls do not offer one.
std::optional<eng::Vec2> touch_aim_direction(eng::Node* controls);
bool touch_aim_assist_enabled(eng::Node* controls);

// One-shot frame effect (scene "scenes/vfx/OneShotVFX") added to the current scene; false when
// the effect could not be made.
bool spawn_one_shot_effect(eng::Node* from, const std::string& effect_key, eng::Vec2 world_position,
                           float world_rotation, float scale_mult, bool flip_h);

}  // namespace game::links
