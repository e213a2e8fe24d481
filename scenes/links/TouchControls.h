#pragma once
// The touch controls: the first member of the group "mobile_controls" in the caller's tree (only
// on touch devices). Readings answer "none" and commands do nothing when there are no controls.
// The vibration and the settings reload are commands and are noted for tests (Recorder.h); the
// readings are not.
#include <optional>

#include "engine/math/Vec2.h"

namespace eng {
class Node;
}

namespace game::links {

// True while the caller's tree holds touch controls.
bool has_touch_controls(const eng::Node* from);
// The move stick's vector (may be zero).
std::optional<eng::Vec2> touch_move_vector(const eng::Node* from);
// The aim stick's direction.
std::optional<eng::Vec2> touch_aim_direction(const eng::Node* from);
bool touch_aim_assist_enabled(const eng::Node* from);
// True while the attack stick or button is held.
bool touch_attack_active(const eng::Node* from);
// A short vibration for damage taken.
void touch_vibrate_damage(const eng::Node* from);
// The settings file changed: the controls read their settings from it again.
void reload_touch_settings(const eng::Node* from);

}  // namespace game::links
