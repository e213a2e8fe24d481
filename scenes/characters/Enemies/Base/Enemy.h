#pragma once
// Enemy: what every enemy adds to Character: its speed and contact hit, the cached player, and
// the tie to its room's kill counter. Once tied (set-up step 10), leaving the tree (freed or
// removed) lowers the live count of the room it was added to by one; an enemy whose meta
// `ignore_room_clear` is true, or whose parent is no room, is never counted.
#include "engine/core/Object.h"
#include "scenes/characters/Character.h"

namespace eng {
class Node2D;
}

namespace game {

class Enemy : public Character {
public:
    explicit Enemy(std::string name = "Enemy");

    float move_speed = 60.0f;
    int contact_damage = 1;     // damage units
    int contact_knockback = 120;

    // The cached player, or the first node of the group "player" when that is missing or freed
    // (which becomes the cached one); null when there is none.
    eng::Node2D* refresh_player();
    eng::Node2D* cached_player() const;
    // One direct hit of `contact_damage` on the player (nothing calls it; offered to scenes).
    void apply_contact_damage();
    // Whether leaving the tree will count this enemy off its room.
    bool is_tied_to_room() const { return static_cast<bool>(room_); }

    void _exit_tree() override;

protected:
    // Set-up step 10: caches the player and ties the enemy to its room.
    void _enemy_setup();

private:
    eng::Ref<eng::Node2D> player_;
    eng::Ref<eng::Node> room_;
};

}  // namespace game
