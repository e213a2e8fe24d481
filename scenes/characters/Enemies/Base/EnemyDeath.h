#pragma once
// EnemyDeath: the enemy controller's part for the moment HP reaches 0 (`on_death`, once): the
// kill goes to the run record, the loot drops into the room, a line goes to the run log, the
// guardian's and the boss's hooks are called, a volatile elite bursts into fireballs and slimes
// split. Everything it adds is added at the end of the step, in the order asked for: coins,
// potion, material, the guardian hook, the boss hook, the volatile fireballs, then slimes or
// slimeballs. It also counts a room's boss minions, which cap every boss summon.
//
// Pickups get their `amount`, `potion_type` or `item_id` before they enter the room; a pickup
// scene that is not registered or does not build is skipped.
#include <string>
#include <string_view>

#include "engine/core/Variant.h"
#include "engine/math/Vec2.h"

namespace game {

class DungeonRoom;
class EnemyController;

inline constexpr const char* GOLD_PICKUP_SCENE = "scenes/items/currency/GoldPickup";
inline constexpr const char* POTION_PICKUP_SCENE = "scenes/items/loot/PotionPickup";
inline constexpr const char* MATERIAL_PICKUP_SCENE = "scenes/items/loot/MaterialPickup";
inline constexpr const char* SLIME_SCENE = "scenes/characters/Enemies/Slime/Slime";
inline constexpr const char* BLUE_SLIME_SCENE = "scenes/characters/Enemies/BlueSlime/BlueSlime";
inline constexpr const char* GREEN_SLIME_SCENE = "scenes/characters/Enemies/GreenSlime/GreenSlime";
inline constexpr const char* SLIMEBALL_SCENE = "scenes/characters/Enemies/Slimeball/Slimeball";
inline constexpr const char* BOSS_MINION_GROUP = "boss_minion";
inline constexpr const char* ELITE_GROUP = "elite_enemy";
inline constexpr double BOSS_DEATH_SHAKE = 5.0;
// A volatile elite bursts into a ring of fireballs.
inline constexpr int VOLATILE_FIREBALLS = 6;
inline constexpr float VOLATILE_SPEED = 120.0f;
inline constexpr double VOLATILE_SCALE = 0.75;

class EnemyDeath {
public:
    explicit EnemyDeath(EnemyController& owner) : owner_(owner) {}

    // The death sequence; called by the HP intake of Character at the lethal hit.
    void on_death();

    // Where a drop asked for at `world` lands, in the room's frame: unchanged for a secret
    // guardian or a secret mimic, else the room's nearest walkable position.
    eng::Vec2 loot_drop_local_position(const DungeonRoom& room, eng::Vec2 world) const;
    // Defers a slime (or a slimeball) to the end of the step at the enemy's present position plus
    // `offset`; it joins `boss_minion` and the room's live count.
    void spawn_slime_minion(const std::string& scene_path, eng::Vec2 offset, bool split_on_death);
    void spawn_slimeball(eng::Vec2 offset);
    // One of the three small slimes, equally likely.
    static std::string random_small_slime_path();
    // Direct children of the enemy's parent in `boss_minion`; 0 without a parent.
    int count_room_boss_minions() const;

private:
    void drop_loot(bool boss, bool elite);
    void drop_pickup(DungeonRoom& room, const char* scene, eng::Vec2 world, eng::Variant value);
    void call_room_and_game_hooks(bool boss);
    void split();

    EnemyController& owner_;
};

}  // namespace game
