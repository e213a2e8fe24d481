/*
 * Picks a weapon scene by chance, instances it and lays it at the marker in place of the usual
 * room set-up.
 */
#include "scenes/rooms/RoomWithWeapon.h"

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/math/Random.h"
#include "scenes/weapons/Weapon.h"

namespace game {

// The comparison is strict, so a draw of exactly 0.16 gives a common weapon; there a pick of 5
// leaves 5 % 2 = 1, the Battle Axe.
const char* RoomWithWeapon::weapon_scene_for(double chance_draw, uint32_t pick_draw) {
    if (chance_draw < LEGENDARY_CHANCE) return LEGENDARY_SWORD;
    return COMMON_WEAPONS[pick_draw % COMMON_WEAPONS.size()];
}

void RoomWithWeapon::_setup_room() {
    eng::Pcg32& rng = eng::global_rng();
    const double chance = rng.randf();
    // The second number is drawn only for a common weapon, so a legendary one uses up one draw
    // fewer of the shared generator.
    const char* scene =
        chance < LEGENDARY_CHANCE ? LEGENDARY_SWORD : weapon_scene_for(chance, rng.next_u32());
    std::unique_ptr<eng::Node> node = eng::SceneRegistry::global().instance(scene);
    auto* weapon = dynamic_cast<Weapon*>(node.get());
    if (!weapon) return;
    auto* marker = get_node_as<eng::Node2D>("WeaponPos");
    if (!marker) {
        eng::log_error("[ROOM] %s has no WeaponPos marker: no weapon laid", get_name().c_str());
        return;
    }
    // The marker's local position fits because both are direct children of the room.
    weapon->position = marker->position;
    weapon->on_floor = true;
    add_child(std::move(node));
}

}  // namespace game
