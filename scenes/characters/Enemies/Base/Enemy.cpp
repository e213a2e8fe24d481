/*
 * Keeps an enemy's link to the player and its tie to the room that counts it. Set-up fills both, a
 * contact hit refreshes the player link before using it, and leaving the tree reports to the room
 * only if the tie still names the current parent.
 */
#include "scenes/characters/Enemies/Base/Enemy.h"

#include <string>

#include "engine/core/SceneTree.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/Damage.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/Player.h"
#include "scenes/links/Room.h"
#include "scenes/rooms/DungeonRoom.h"
#include "src/services/SavedData.h"

namespace game {

Enemy::Enemy(std::string name) : Character(std::move(name)) {}

eng::Node2D* Enemy::cached_player() const {
    return player_.get();
}

// A cached player that has left the tree counts as missing, so the lookup runs again and its
// result, null included, replaces the cache.
eng::Node2D* Enemy::refresh_player() {
    if (eng::Node2D* p = player_.get(); p && p->is_inside_tree()) return p;
    player_.reset();
    player_ = links::player_body(this);
    return player_.get();
}

void Enemy::apply_contact_damage() {
    eng::Node2D* target = refresh_player();
    if (!target) return;
    const eng::Vec2 dir = (target->get_global_position() - get_global_position()).normalized();
    const double factor = enemy_floor_damage_multiplier(SavedData::get().num_floor, false);
    std::string source = get_name();
    // Erases every occurrence, so an enemy named `WolfBoss2` is reported as `Wolf`.
    for (const std::string cut : {"Boss", "2", "3"})
        for (size_t at; (at = source.find(cut)) != std::string::npos;) source.erase(at, cut.size());
    // The floor factor and the source name reach only the real player; any other target takes the
    // plain hit without them.
    if (Player* player = links::player(this); player == target)
        player->take_enemy_damage(contact_damage, dir, contact_knockback, factor, source);
    else if (auto* receiver = dynamic_cast<DamageReceiver*>(target))
        receiver->take_damage(contact_damage, dir, contact_knockback);
}

void Enemy::_enemy_setup() {
    refresh_player();
    // Cleared first, so that an early return below leaves the enemy untied even if an earlier
    // set-up had tied it.
    room_.reset();
    if (get_meta("ignore_room_clear").to_bool(false)) return;
    if (DungeonRoom* room = links::parent_room(this)) room_ = room;
}

void Enemy::_exit_tree() {
    // Every exit from the room it was added to tells that room; a freed room is not told, and the
    // room itself ignores exits while it is inactive or out of the tree.
    if (room_ && room_.get() == get_parent()) links::enemy_left_room(this);
}

}  // namespace game
