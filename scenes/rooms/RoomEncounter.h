#pragma once
// RoomEncounter: the part of a room that fills it with its fight. When the room activates it puts
// one enemy (a boss in a boss room) on a safe floor cell near each enemy marker, with a spawn
// puff, then the extras its run variety rolled; it also answers what others ask of the room at
// run time: the variety's trial wave, a chest's mimic, the hidden secret guardian and its chest.
//
// The pools are scene paths, checked against the scene registry when the room sets up. Every
// pick but the boss draws from the process-wide generator, in a fixed order.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {
class Node;
class Node2D;
}  // namespace eng

namespace game {

class DungeonRoom;

class RoomEncounter {
public:
    static constexpr float PLAYER_CLEARANCE = 44.0f;    // world px from the player
    static constexpr float RESERVED_CLEARANCE = 28.0f;  // room px from a spot already handed out
    static constexpr float BODY_CLEARANCE = 24.0f;      // world px from a body, area or reserved node
    static constexpr int MIN_Z = 10;
    static constexpr const char* ELITE_GROUP = "elite_enemy";
    static constexpr const char* CHAMPION_PENDING = "champion_spawn_pending";
    static constexpr const char* FLOOR_RESERVED = "room_floor_reserved";

    explicit RoomEncounter(DungeonRoom& room) : room_(room) {}

    // --- pools ---
    std::vector<std::string> enemy_scenes;
    std::vector<std::string> elite_scenes;
    std::vector<std::string> boss_scenes;
    std::vector<std::string> alternate_boss_scenes;
    std::string fallback_goblin;
    // Fills the pools of a theme in table order, reporting each scene that is missing.
    void load_pools(int theme);

    // --- spawning ---
    // The nearest safe spawn cell's centre to a room-local point, reserved (see the room's
    // `_nearest_enemy_spawn_position`).
    eng::Vec2 nearest_enemy_spawn_position(eng::Vec2 room_local);
    // The whole encounter: sets the room's live count, and opens the doors when nobody came.
    void spawn_enemies();
    bool spawn_single_enemy_at(eng::Vec2 room_local, bool force_elite = false);
    bool spawn_boss_at(eng::Vec2 room_local);
    void spawn_effect_at(eng::Vec2 room_local);
    std::string boss_name_for_theme() const;

    // --- the room's hooks ---
    int spawn_variety_challenge_wave(int count = 2);
    eng::Node* spawn_mimic_at(eng::Vec2 world);
    eng::Node* spawn_secret_guardian_hidden_at(eng::Vec2 world, const std::string& guardian_name);
    void on_secret_guardian_defeated(eng::Vec2 world, const std::string& guardian_name);

    const std::vector<eng::Vec2>& reserved_spots() const { return reserved_; }

private:
    // Adds an enemy or boss at a room-local point, drawn at least at MIN_Z.
    eng::Node* place(std::unique_ptr<eng::Node> node, eng::Vec2 room_local);
    bool spawn_fallback_goblin(eng::Vec2 room_local);
    // The authored tile rectangle, else the tile map's used one.
    eng::Vec2i centre_cell() const;
    void collect_blockers(const eng::Node* node, std::vector<eng::Vec2>& out) const;

    DungeonRoom& room_;
    std::vector<eng::Vec2> reserved_;
};

}  // namespace game
