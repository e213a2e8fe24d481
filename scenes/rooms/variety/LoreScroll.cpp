/*
 * Gives one reward for touching a scroll. The area's body_entered signal and a repeated distance
 * test in _physics_process both lead to _collect, whose collected_ flag lets the pickup through
 * once. _collect defers _reveal, which picks the reward from what SavedData still lacks and then
 * frees the node. The shape and the signal link exist only after _enter_tree has run.
 */
#include "scenes/rooms/variety/LoreScroll.h"

#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/math/Random.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/variety/DiscoveryTables.h"
#include "src/services/SavedData.h"

namespace game {

LoreScroll::LoreScroll(std::string name) : Area2D(std::move(name)) {}

void LoreScroll::_enter_tree() {
    if (sprite_) return;  // set up once, on the first entry
    set_collision_layer(0);
    set_collision_mask(2);
    set_monitoring(true);
    set_monitorable(false);
    z_index = DRAW_ORDER;
    sprite_ = add_child_new<eng::Sprite2D>("Sprite2D");
    sprite_->set_texture(eng::load_texture(TEXTURE));
    sprite_->scale = {SPRITE_SCALE, SPRITE_SCALE};
    sprite_->rotation = SPRITE_TURN;
    add_shape(eng::Shape2D::circle(TOUCH_RADIUS));
    body_entered.connect([this](eng::Node2D* body) { _collect(body); }, this);

    if (eng::SceneTree* tree = get_tree()) {
        eng::Sprite2D* s = sprite_;
        // The tween moves only the sprite's own y, so the touch circle and the distance test stay
        // where the scroll was placed.
        auto get = [s] { return s->position.y; };
        auto set = [s](float y) { s->position.y = y; };
        eng::Tween* bob = tree->create_tween(this);
        bob->set_loops(0);
        bob->tween_property<float>(s, get, set, BOB_HIGH, BOB_SECONDS).ease(eng::Ease::SineInOut);
        bob->tween_property<float>(s, get, set, BOB_LOW, BOB_SECONDS).ease(eng::Ease::SineInOut);
    }
}

void LoreScroll::_physics_process(double delta) {
    if (collected_) return;
    // The countdown starts at 0, so the first physics step tests at once; later tests come on the
    // first step that uses up the 0.08 s wait.
    test_in_ -= delta;
    if (test_in_ > 0.0) return;
    test_in_ = NEAR_TEST_SECONDS;
    eng::Node2D* body = links::player_body(this);
    if (body && get_global_position().distance_squared_to(body->get_global_position()) <= NEAR_REACH * NEAR_REACH)
        _collect(body);
}

void LoreScroll::_collect(eng::Node2D* body) {
    if (collected_ || !links::is_player_body(body)) return;
    collected_ = true;
    set_monitoring_deferred(false);
    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    // Deferred so that the reward and the freeing of this node do not happen while the physics
    // signal is still being handled.
    tree->call_deferred([this] { _reveal(); }, this);
}

void LoreScroll::_reveal() {
    if (!is_inside_tree()) return;
    SavedData& record = SavedData::get();
    std::vector<std::string_view> enemies;
    for (std::string_view id : FIELD_GUIDE_IDS)
        if (!record.is_enemy_discovered(std::string(id))) enemies.push_back(id);
    std::vector<std::string_view> pages;
    for (const NamedId& page : LORE_PAGES)
        if (!record.has_lore_page(std::string(page.id))) pages.push_back(page.id);

    eng::Pcg32& rng = eng::global_rng();
    // The percent draw is skipped when either list is empty, as the outcome is then settled. With
    // both filled, 0 to 51 gives a page and 52 to 99 an enemy.
    bool page = !pages.empty() && (enemies.empty() || int(rng.next_u32() % 100) < PAGE_BELOW);
    if (page) {
        const std::string id(pages[rng.next_u32() % pages.size()]);
        const std::string name = lore_page_title(id);
        record.unlock_lore_page(id);
        links::show_pickup_toast(this, "Codex page  -  " + name, PAGE_TOAST_COLOR);
        links::show_codex_unlock(this, name);
        links::log_event(this, "Codex page discovered: " + name);
    } else if (!enemies.empty()) {
        const std::string id(enemies[rng.next_u32() % enemies.size()]);
        const std::string name = scroll_enemy_name(id);
        record.register_enemy_discovered(id);
        links::show_pickup_toast(this, "Field Guide page  -  " + name, ENEMY_TOAST_COLOR);
        links::log_event(this, "Field Guide page discovered: " + name);
    } else {
        // Both texts below spell out the 4 of FALLBACK_GOLD, so a new amount has to be written
        // there too.
        record.add_gold(FALLBACK_GOLD);
        links::show_pickup_toast(this, "Ancient Scroll  -  +4 Gold", GOLD_TOAST_COLOR);
        links::log_event(this, "Ancient Scroll found (+4 Gold)");
    }
    queue_free();
}

}  // namespace game
