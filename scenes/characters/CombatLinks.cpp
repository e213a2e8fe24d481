#include "scenes/characters/CombatLinks.h"

#include "engine/core/SceneTree.h"

namespace game::links {

// The partners below are wired here as their classes join the game; until then each call
// finds nothing and is skipped.

void play_sfx(const std::string& key) {}

void impact_feedback(eng::Node* from, double strength) {}

void defer_player_defeated(eng::Node* from) {}

void show_pickup_toast(eng::Node* from, const std::string& text, eng::Color color) {}

eng::Node* find_touch_controls(eng::Node* from) {
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    return tree ? tree->get_first_node_in_group("mobile_controls") : nullptr;
}

void touch_vibrate_damage(eng::Node* controls) {}

std::optional<eng::Vec2> touch_move_vector(eng::Node* controls) { return std::nullopt; }

std::optional<eng::Vec2> touch_aim_direction(eng::Node* controls) { return std::nullopt; }

bool touch_aim_assist_enabled(eng::Node* controls) { return false; }

bool spawn_one_shot_effect(eng::Node* from, const std::string& effect_key, eng::Vec2 world_position,
                           float world_rotation, float scale_mult, bool flip_h) {
    return false;
}

}  // namespace game::links
