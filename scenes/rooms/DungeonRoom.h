#pragma once
// DungeonRoom: every room of a floor. It sets itself up at the origin when the floor generator
// adds it (before it is moved and before the corridor above it is carved), waits for the player
// to step into its detector, walls its entrance, runs its encounter, counts the enemies still
// alive and, when none is left, opens its doors and reports the clear. A safe room (the one with
// the merchant) has no fight: entering it opens the doors at once.
//
// Sections (DungeonRoom.cpp): set-up; activation and the entrance; live count and recount;
// the clear and the doors. Geometry and walkability live in DungeonRoomGeometry.cpp; the fight
// itself (pools, spawning, the trial wave, mimic and secret guardian) is the RoomEncounter part.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/math/Rect2.h"
#include "engine/render/Node2D.h"
#include "scenes/items/loot/MimicSpawner.h"
#include "scenes/rooms/RoomEncounter.h"

namespace eng {
class TileMap;
class Area2D;
}  // namespace eng

namespace game {

class RoomVariety;

class DungeonRoom : public eng::Node2D, public MimicSpawner {
public:
    static constexpr int TOP_WALL_TILE_INDEX = 1;
    static constexpr int BOTTOM_WALL_TILE_INDEX = 2;
    static constexpr double RECOUNT_INTERVAL = 0.55;
    static constexpr double CLEAR_DELAY = 0.16;
    static constexpr double BOSS_CLEAR_DELAY = 0.7;
    static constexpr double BOSS_INTRO_FREEZE = 0.95;
    static constexpr float PLAYER_PUSH_DISTANCE = 36.0f;
    static constexpr float PROJECTILE_CLEAR_MARGIN = 36.0f;
    static constexpr float STRAY_MARGIN = 18.0f;
    static constexpr const char* FLAG_RED_SHEET = "assets/sprites/variety/final_polish/flag_red.png";
    static constexpr const char* FLAG_BLUE_SHEET = "assets/sprites/variety/final_polish/flag_blue.png";
    static constexpr const char* MERCHANT_SCENE = "scenes/rooms/props/Merchant";

    explicit DungeonRoom(std::string name = "Room");
    ~DungeonRoom() override;

    // Floor themes, shared by every caller (no room needed).
    static int get_floor_theme_index(int floor_number);
    static std::string get_floor_theme_name(int floor_number);

    // --- scene settings ---
    bool boss_room = false;
    bool decorate_room = true;
    bool seal_exit = false;
    bool safe_room = false;
    bool spawn_safe_room_merchant = true;
    // The scene path this room was built from ("scenes/rooms/Room3"); set by its factory.
    std::string scene_path;

    // --- read by others ---
    int num_enemies = 0;
    eng::TileMap* tilemap = nullptr;  // "TileMap", else "TileMap2"; layer 0 holds floor and walls

    // --- the room's hooks, called by enemies, the variety and the generator's partners ---
    void _on_PlayerDetector_body_entered(eng::Node2D* body);
    void _on_enemy_killed();
    // A counted enemy of this room left the tree: counted off unless the last recount had
    // already left it out (it was dying or marked to be ignored), so nobody is counted off twice.
    void _on_enemy_left(const eng::Node* enemy);
    void register_dynamic_enemy();
    void relock_for_variety_challenge();

    // --- the encounter: its pools, spawns and hooks (the RoomEncounter part does the work) ---
    RoomEncounter& encounter() { return encounter_; }
    const RoomEncounter& encounter() const { return encounter_; }
    eng::Vec2 _nearest_enemy_spawn_position(eng::Vec2 room_local) {
        return encounter_.nearest_enemy_spawn_position(room_local);
    }
    bool _spawn_single_enemy_at(eng::Vec2 room_local, bool force_elite = false) {
        return encounter_.spawn_single_enemy_at(room_local, force_elite);
    }
    std::string _boss_name_for_theme() const { return encounter_.boss_name_for_theme(); }
    int spawn_variety_challenge_wave(int count = 2) { return encounter_.spawn_variety_challenge_wave(count); }
    eng::Node* spawn_mimic_at(eng::Vec2 world_position) override {
        return encounter_.spawn_mimic_at(world_position);
    }
    eng::Node* spawn_secret_guardian_hidden_at(eng::Vec2 world_position, const std::string& guardian_name) {
        return encounter_.spawn_secret_guardian_hidden_at(world_position, guardian_name);
    }
    void on_secret_guardian_defeated(eng::Vec2 world_position, const std::string& guardian_name) {
        encounter_.on_secret_guardian_defeated(world_position, guardian_name);
    }

    // --- geometry (room-local unless said otherwise) ---
    void _capture_authored_minimap_rect();
    eng::Rect2 get_minimap_world_rect() const;
    bool _is_walkable_cell(eng::Vec2i cell) const;
    eng::Vec2 _nearest_walkable_position(eng::Vec2 room_local_pos) const;
    // Cell of the tile map under a room-local point, and a cell's centre in room coordinates.
    eng::Vec2i room_to_cell(eng::Vec2 room_local) const;
    eng::Vec2 cell_to_room(eng::Vec2i cell) const;

    // --- state, read by tests and partners ---
    bool is_activated() const { return _activated; }
    bool are_doors_opened() const { return _doors_opened; }
    int theme_index() const { return _theme_index; }
    const eng::Rect2i& authored_tile_rect() const { return _authored_tile_rect; }
    const eng::Rect2& authored_minimap_rect() const { return _authored_minimap_rect; }
    const std::string& room_modifier() const { return _room_modifier; }
    const std::string& room_archetype() const { return _room_archetype; }
    std::vector<eng::Vec2i> _entrance_closing_cells() const;

    void _ready() override;
    void _process(double delta) override;

protected:
    // The room's set-up, run once ready after the child look-ups. Arena rooms and the weapon room
    // replace it.
    virtual void _setup_room();
    // The encounter: an enemy (or boss) at each marker and the variety's extras; it sets the
    // live count and opens the doors when nobody came.
    virtual void _spawn_enemies() { encounter_.spawn_enemies(); }

    void _lookup_children();
    void _apply_theme_tint();
    void _seal_exit_door();
    void _add_decoration();
    void _add_safe_room_merchant();
    void _build_variety_controller();
    void _add_boss_flags();
    void _load_enemy_pools();
    void _connect_detector();

    void _activate_room_deferred();
    eng::Vec2 _safe_position_from(eng::Vec2 player_room_pos) const;
    void _move_player_clear_of_entrance();
    void _close_entrance();
    void _reconcile_encounter_enemies();
    // This room's enemies still standing (in `enemies`, under this room, not ignored, not queued
    // to be freed, with hit points left), in group order. The room's own enemies passed over
    // while still in the tree are noted, as their leaving was counted off here already.
    std::vector<eng::Node*> _standing_enemies();
    void _recover_stranded_enemy(eng::Node* enemy, int ordinal);
    void _queue_clear();
    void _finish_room_clear();
    void _open_doors();

    eng::Node* entrance = nullptr;
    eng::Node* door_container = nullptr;
    eng::Node* enemy_positions_container = nullptr;
    eng::Area2D* player_detector = nullptr;

    int _theme_index = 0;
    bool _activated = false;
    bool _doors_opened = false;
    eng::Rect2 _authored_minimap_rect;
    eng::Rect2i _authored_tile_rect;
    eng::Ref<RoomVariety> _variety_controller;
    std::string _room_modifier;
    std::string _room_archetype;
    bool _variety_rechallenge_active = false;
    double _encounter_reconcile_left = 0.0;
    std::vector<eng::ObjectId> _left_out_by_recount;
    bool _detector_connected = false;
    RoomEncounter encounter_{*this};

    friend class RoomEncounter;
};

}  // namespace game
