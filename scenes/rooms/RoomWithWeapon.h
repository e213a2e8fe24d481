#pragma once
// RoomWithWeapon: a room whose whole set-up is one weapon laid on the floor at its "WeaponPos"
// marker: the Legendary Sword now and then, else a War Hammer or a Battle Axe. Nothing else of
// a room's set-up runs (no theme, decoration, variety, pools or detector), so unless its map
// wires the detector it never activates and its doors stay as the map has them.
#include <array>
#include <string>

#include "scenes/rooms/DungeonRoom.h"

namespace game {

class RoomWithWeapon : public DungeonRoom {
public:
    static constexpr const char* SCENE_PATH = "scenes/rooms/RoomWithWeapon";
    static constexpr std::array<const char*, 2> COMMON_WEAPONS = {"scenes/weapons/melee/WarHammer",
                                                                  "scenes/weapons/melee/BattleAxe"};
    static constexpr const char* LEGENDARY_SWORD = "scenes/weapons/melee/LegendarySword";
    static constexpr double LEGENDARY_CHANCE = 0.16;

    explicit RoomWithWeapon(std::string name = "RoomWithWeapon") : DungeonRoom(std::move(name)) {}

    // The weapon scene a real draw in [0, 1) and then (below the legendary chance, not drawn)
    // a whole-number draw pick.
    static const char* weapon_scene_for(double chance_draw, uint32_t pick_draw);

protected:
    void _setup_room() override;
};

}  // namespace game
