/*
 * Fills the hooks that room code calls with lambdas that forward to the run controller, the
 * fighters, the sound service and the scene transition. The hooks live in one process-wide struct,
 * which wiring overwrites in place. The controller and the services are looked up when a hook is
 * called, not when it is wired, so wiring may come before they exist.
 */
#include "scenes/rooms/RoomPartners.h"

#include "engine/core/SceneTree.h"
#include "scenes/Game.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/DamageReceiver.h"
#include "scenes/characters/Player/Player.h"
#include "src/services/SceneTransistor.h"
#include "src/services/UiAudio.h"

namespace game {

RoomPartners& RoomPartners::get() {
    static RoomPartners partners;
    return partners;
}

// Assigns an empty struct over the shared one, so references taken earlier from `get` stay valid
// and see the emptied hooks.
void RoomPartners::reset() {
    get() = RoomPartners{};
}

void wire_room_partners() {
    RoomPartners& p = RoomPartners::get();
    p.show_room_clear = [](eng::Node&) {
        if (Game* g = Game::current()) g->show_room_clear();
    };
    p.show_boss_intro = [](eng::Node&, const std::string& name) {
        if (Game* g = Game::current()) g->show_boss_intro(name);
    };
    p.open_shop = [](eng::Node&) {
        if (Game* g = Game::current()) g->open_shop();
    };
    p.open_run_event = [](eng::Node& event) {
        if (Game* g = Game::current()) g->open_run_event(&event);
    };
    p.offers_take_damage = [](eng::Node& body) { return dynamic_cast<DamageReceiver*>(&body) != nullptr; };
    p.take_damage = [](eng::Node& body, int units, eng::Vec2 dir, int force) {
        if (auto* r = dynamic_cast<DamageReceiver*>(&body)) r->take_damage(units, dir, force);
    };
    // A body that is no Character counts as not flying.
    p.is_flying = [](eng::Node& body) {
        auto* c = dynamic_cast<Character*>(&body);
        return c && c->flying;
    };
    // An empty result means the node has no HP at all, which callers must keep apart from a real
    // 0.
    p.enemy_hp = [](eng::Node& n) -> std::optional<int> {
        if (auto* c = dynamic_cast<Character*>(&n)) return c->get_hp();
        return std::nullopt;
    };
    p.offers_pick_up_weapon = [](eng::Node& body) { return dynamic_cast<Player*>(&body) != nullptr; };
    p.play_sfx = [](const std::string& key) {
        if (UiAudio* a = UiAudio::get()) a->play_sfx(key);
    };
    p.ui_click = [] {
        if (UiAudio* a = UiAudio::get()) a->click();
    };
    p.start_transition_to = [](const std::string& path) {
        if (SceneTransistor* t = SceneTransistor::get()) t->start_transition_to(path);
    };
}

}  // namespace game
