#include "scenes/rooms/RoomPartners.h"

namespace game {

RoomPartners& RoomPartners::get() {
    static RoomPartners partners;
    return partners;
}

void RoomPartners::reset() { get() = RoomPartners{}; }

void wire_room_partners() {
    // Each partner that exists in the build is wired here, for example:
    //   p.show_room_clear = [](eng::Node& n) {
    //       if (auto* g = dynamic_cast<Game*>(n.get_tree()->current_scene())) g->show_room_clear(); };
    //   p.show_boss_intro -> Game::show_boss_intro, p.open_shop -> Game::open_shop,
    //   p.offers_take_damage / p.take_damage / p.is_flying -> Character (take_damage, flying),
    //   p.offers_pick_up_weapon -> Player, p.play_sfx -> UiAudio::play_sfx,
    //   p.ui_click -> UiAudio::click, p.start_transition_to -> SceneTransistor::start_transition_to.
    // None of those classes is in this build yet, so every hook stays empty.
}

}  // namespace game
