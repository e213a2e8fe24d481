/*
 * Lets fighters reach the run scene, the sounds and the touch controls with only a plain node in
 * hand. Run-scene calls go through in_run_scene, while touch calls take the node that
 * find_touch_controls returned and check its type themselves.
 */
#include "scenes/characters/CombatLinks.h"

#include "engine/core/SceneTree.h"
#include "scenes/Game.h"
#include "scenes/GameSounds.h"
#include "src/ui/MobileControls.h"

namespace game::links {

namespace {
// Gives null for a null node, a node outside the tree, or a current scene that is not a Game, such
// as the title screen. Callers need only this one test.
Game* in_run_scene(eng::Node* from) {
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    return tree ? dynamic_cast<Game*>(tree->current_scene()) : nullptr;
}
}  // namespace

void play_sfx(const std::string& key) {
    game_sounds::play_sfx(key);
}

void impact_feedback(eng::Node* from, double strength) {
    if (Game* g = in_run_scene(from)) g->impact_feedback(strength);
}

void defer_player_defeated(eng::Node* from) {
    Game* g = in_run_scene(from);
    if (!g) return;
    // Deferred because the hit that caused the defeat is still being handled: its caller goes on
    // to on_death and the "dead" state first.
    g->get_tree()->call_deferred([g] { g->on_player_defeated(); }, g);
}

void show_pickup_toast(eng::Node* from, const std::string& text, eng::Color color) {
    if (Game* g = in_run_scene(from)) g->show_pickup_toast(text, color);
}

eng::Node* find_touch_controls(eng::Node* from) {
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    return tree ? tree->get_first_node_in_group(MobileControls::GROUP) : nullptr;
}

void touch_vibrate_damage(eng::Node* controls) {
    if (auto* c = dynamic_cast<MobileControls*>(controls)) c->vibrate_damage();
}

std::optional<eng::Vec2> touch_move_vector(eng::Node* controls) {
    if (auto* c = dynamic_cast<MobileControls*>(controls)) return c->get_move_vector();
    return std::nullopt;
}

std::optional<eng::Vec2> touch_aim_direction(eng::Node* controls) {
    if (auto* c = dynamic_cast<MobileControls*>(controls)) return c->get_aim_direction();
    return std::nullopt;
}

bool touch_aim_assist_enabled(eng::Node* controls) {
    auto* c = dynamic_cast<MobileControls*>(controls);
    // The null test comes first, so absent controls answer false.
    return c && c->is_aim_assist_enabled();
}

// The one-shot effect scene joins with the effects; until then the dust puff stands in.
bool spawn_one_shot_effect(eng::Node* from, const std::string& effect_key, eng::Vec2 world_position,
                           float world_rotation, float scale_mult, bool flip_h) {
    return false;
}

}  // namespace game::links
