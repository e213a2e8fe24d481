/*
 * Passes requests from any node on to the run's controller, or adds nodes under whatever scene is
 * current. The controller commands go through scene_for, which notes the request and then looks
 * the controller up afresh, so no pointer to it is kept between calls. The two defeat calls find
 * the controller at once but run its handler later through the tree's deferred queue. add_to_scene
 * and spawn_one_shot_effect skip the controller lookup and work with any current scene.
 */
#include "scenes/links/InRunScene.h"

#include "engine/core/SceneTree.h"
#include "scenes/Game.h"
#include "scenes/links/Recorder.h"
#include "src/vfx/OneShotVFX.h"

namespace game::links {

namespace {
// Notes the ask, then gives the controller or null.
Game* scene_for(std::string_view op, std::string_view arg, const eng::Node* from) {
    note(SCENE, op, arg, from);
    return in_run_scene(from);
}
// The same for an ask whose argument is a number: written out only when a recorder listens, as
// these come with every hit.
Game* scene_for(std::string_view op, double arg, const eng::Node* from) {
    if (Recorder::active()) note(SCENE, op, number_arg(arg), from);
    return in_run_scene(from);
}
}  // namespace

// A null caller, a caller outside a tree, a missing current scene and a scene of another type all
// end in null, so callers need a single test.
Game* in_run_scene(const eng::Node* from) {
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    return tree ? dynamic_cast<Game*>(tree->current_scene()) : nullptr;
}

void log_event(const eng::Node* from, const std::string& message) {
    if (Game* g = scene_for("log_event", message, from)) g->log_event(message);
}

// Only the text reaches the recorder as the argument; the colour is not noted.
void show_pickup_toast(const eng::Node* from, const std::string& text, eng::Color color) {
    if (Game* g = scene_for("show_pickup_toast", text, from)) g->show_pickup_toast(text, color);
}

// The hint's id is noted, not its text, so a test has to look for the id.
void show_one_time_hint(const eng::Node* from, const std::string& hint_id, const std::string& text) {
    if (Game* g = scene_for("show_one_time_hint", hint_id, from)) g->show_one_time_hint(hint_id, text);
}

void show_banner(const eng::Node* from, const std::string& text, eng::Color color, double hold) {
    if (Game* g = scene_for("show_banner", text, from)) g->show_banner(text, color, hold);
}

void show_room_modifier(const eng::Node* from, const std::string& title, const std::string& subtitle) {
    if (Game* g = scene_for("show_room_modifier", title, from)) g->show_room_modifier(title, subtitle);
}

void show_boss_intro(const eng::Node* from, const std::string& boss_name) {
    if (Game* g = scene_for("show_boss_intro", boss_name, from)) g->show_boss_intro(boss_name);
}

void show_boss_phase(const eng::Node* from, const std::string& title, const std::string& subtitle) {
    if (Game* g = scene_for("show_boss_phase", title, from)) g->show_boss_phase(title, subtitle);
}

void show_boss_defeated(const eng::Node* from, const std::string& boss_name) {
    if (Game* g = scene_for("show_boss_defeated", boss_name, from)) g->show_boss_defeated(boss_name);
}

void show_codex_unlock(const eng::Node* from, const std::string& page_name) {
    if (Game* g = scene_for("show_codex_unlock", page_name, from)) g->show_codex_unlock(page_name);
}

void impact_feedback(const eng::Node* from, double strength) {
    if (Game* g = scene_for("impact_feedback", strength, from)) g->impact_feedback(strength);
}

// Of the two numbers only the duration is noted: a call with 0.025 and 0.12 is recorded with the
// argument "0.025".
void hit_stop(const eng::Node* from, double duration, double slow_scale) {
    if (Game* g = scene_for("hit_stop", duration, from)) g->hit_stop(duration, slow_scale);
}

void show_room_clear(const eng::Node* from) {
    if (Game* g = scene_for("show_room_clear", "", from)) g->show_room_clear();
}

void fire_projectile_from_pool(const eng::Node* from, const std::string& pool_path, eng::Vec2 origin,
                               eng::Vec2 dir) {
    if (Game* g = scene_for("fire_projectile_from_pool", pool_path, from))
        g->fire_projectile_from_pool(pool_path, origin, dir);
}

// The event is both the caller and the noted argument. A null event is noted with an empty name,
// finds no controller and gives false.
bool open_run_event(eng::Node* event) {
    Game* g = scene_for("open_run_event", event ? event->get_name() : "", event);
    return g && g->open_run_event(event);
}

void open_shop(const eng::Node* from) {
    if (Game* g = scene_for("open_shop", "", from)) g->open_shop();
}

void defer_player_defeated(const eng::Node* from) {
    Game* g = scene_for("defer_player_defeated", "", from);
    if (!g) return;
    // The controller is the one found when the request was made; it is not looked up again when
    // the callback runs.
    g->get_tree()->call_deferred([g] { g->on_player_defeated(); }, g);
}

void defer_boss_defeated(const eng::Node* from, const std::string& boss_kind, const std::string& boss_name,
                         uint64_t room_instance_id) {
    Game* g = scene_for("defer_boss_defeated", boss_kind, from);
    if (!g) return;
    g->get_tree()->call_deferred(
        [g, boss_kind, boss_name, room_instance_id] {
            g->handle_boss_defeated(boss_kind, boss_name, room_instance_id);
        },
        g);
}

eng::Node* add_to_scene(const eng::Node* from, std::unique_ptr<eng::Node> node) {
    // The name has to be read here, before the node is moved into the scene.
    note(SCENE, "add_to_scene", node ? node->get_name() : "", from);
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    eng::Node* scene = tree ? tree->current_scene() : nullptr;
    // Ownership was already handed over, so returning here destroys the node; a caller must not go
    // on using a raw pointer it kept to it.
    if (!scene || !node) return nullptr;
    return scene->add_child(std::move(node));
}

bool spawn_one_shot_effect(const eng::Node* from, const std::string& effect_key, eng::Vec2 world_position,
                           float world_rotation, float scale_mult, bool flip_h) {
    note(SCENE, "spawn_one_shot_effect", effect_key, from);
    eng::SceneTree* tree = from ? from->get_tree() : nullptr;
    eng::Node* scene = tree ? tree->current_scene() : nullptr;
    // A non-null scene implies a non-null tree, so the scene test has to come first for the
    // registry access to be valid.
    if (!scene || !tree->registry().has(OneShotVFX::SCENE_PATH)) return false;
    auto made = tree->registry().instance(OneShotVFX::SCENE_PATH);
    // The typed pointer is taken while the instance is still owned here, since made is empty after
    // the move below. If the type does not match, the instance is destroyed on return.
    auto* effect = dynamic_cast<OneShotVFX*>(made.get());
    if (!effect) return false;
    scene->add_child(std::move(made));
    // Setup runs once the effect is already a child of the scene, through the pointer taken before
    // the move.
    effect->setup(effect_key, world_position, world_rotation, scale_mult, flip_h);
    return true;
}

}  // namespace game::links
