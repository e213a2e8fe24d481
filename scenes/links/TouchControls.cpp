/*
 * Looks the touch controls up afresh on each call, through the caller's tree, so no pointer is
 * kept and controls that come or go are noticed at the next call.
 */
#include "scenes/links/TouchControls.h"

#include "engine/core/SceneTree.h"
#include "scenes/links/Recorder.h"
#include "src/ui/MobileControls.h"

namespace game::links {

namespace {
// Null when the caller is null or outside a tree, or when the group's first member is of another
// type; later members are not tried.
MobileControls* controls(const eng::Node* from) {
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    return tree ? dynamic_cast<MobileControls*>(tree->get_first_node_in_group(MobileControls::GROUP))
                : nullptr;
}
}  // namespace

bool has_touch_controls(const eng::Node* from) {
    return controls(from) != nullptr;
}

// An empty optional means no controls, which is not the same as a zero vector from a resting
// stick.
std::optional<eng::Vec2> touch_move_vector(const eng::Node* from) {
    if (MobileControls* c = controls(from)) return c->get_move_vector();
    return std::nullopt;
}

std::optional<eng::Vec2> touch_aim_direction(const eng::Node* from) {
    if (MobileControls* c = controls(from)) return c->get_aim_direction();
    return std::nullopt;
}

bool touch_aim_assist_enabled(const eng::Node* from) {
    MobileControls* c = controls(from);
    return c && c->is_aim_assist_enabled();
}

bool touch_attack_active(const eng::Node* from) {
    MobileControls* c = controls(from);
    return c && c->is_attack_touch_active();
}

void touch_vibrate_damage(const eng::Node* from) {
    note(TOUCH, "touch_vibrate_damage", "", from);
    if (MobileControls* c = controls(from)) c->vibrate_damage();
}

void reload_touch_settings(const eng::Node* from) {
    note(TOUCH, "reload_touch_settings", "", from);
    if (MobileControls* c = controls(from)) c->reload_settings();
}

}  // namespace game::links
