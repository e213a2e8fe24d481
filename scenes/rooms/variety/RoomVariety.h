#pragma once
// RoomVariety: the per-room variety controller, the child "RunVariety" that every room builds at
// its set-up. At build it rolls the room's identity from its own seeded generator (at most one
// archetype and one modifier) and lays out the room's extra floor features: traps, breakable
// props, run events, bones or a lore scroll, floor runes and a rune puzzle. When the player walks
// in it announces the archetype and modifier and switches their effects on; at every clear it
// lifts them, pays the clear rewards and may leave a room reward. It also runs the elite trial
// that a Trial Stone starts: a second wave of elites in a cleared room, paid with gold and a chest.
//
// Every draw comes from `rng` in a fixed order (the build's steps, then the clears), so the same
// room scene at the same index on the same floor number rolls the same in every run; the cells
// differ, because the candidate list is shuffled by the process-wide generator.
//
// Sections: RoomVariety.cpp holds the build, the choices, activation, the clear and the trial;
// RoomVarietyPlacement.cpp the candidate cells, taking cells, the wall queries and every
// placement step.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "scenes/rooms/variety/RunInteractableController.h"

namespace eng {
class TileMap;
class Node2D;
class CanvasLayer;
}  // namespace eng

namespace game {

class DungeonRoom;
class TrapHazard;

class RoomVariety : public eng::Node, public RunEventController {
public:
    explicit RoomVariety(std::string name = "RunVariety") : Node(std::move(name)) {}

    // --- the room's calls ---
    // Called once at the room's set-up, after its decoration was queued.
    virtual void build(DungeonRoom* room, eng::TileMap* tilemap, bool boss_room = false);
    virtual std::string get_room_modifier() const { return room_modifier; }
    virtual std::string get_room_archetype() const { return room_archetype; }
    // The player walked into a room that is not safe (entrance walled, encounter not yet out).
    virtual void activate();
    // Each time the room's doors open after activation (and when a safe room is entered).
    virtual void on_room_clear();

    // --- the Trial Stone's calls ---
    // True when the trial's wave came and the doors closed again.
    bool start_challenge() override;
    // "complete", "active", "unavailable", "clear_room" or "ready".
    std::string get_challenge_status() const override;

    std::string room_modifier;
    std::string room_archetype;

    // --- state, read by tests ---
    bool is_built() const { return built_; }
    int activation_count() const { return activations_; }
    int clear_count() const { return clears_; }
    // The seed of `rng`: the text hash of "variety:<scene>:<floor>:<index>".
    uint32_t seed() const { return seed_; }
    int theme_index() const { return _theme_index; }
    const std::vector<eng::Vec2i>& candidate_cells() const { return _candidate_cells; }
    const std::vector<eng::Vec2i>& used_cells() const { return _used_cells; }
    std::vector<TrapHazard*> traps() const;
    eng::CanvasLayer* darkness_layer() const;
    bool reward_choice_spawned() const { return _reward_choice_spawned; }
    bool base_clear_rewarded() const { return _base_clear_rewarded; }
    bool challenge_active() const { return _challenge_active; }
    bool challenge_rewarded() const { return _challenge_rewarded; }
    DungeonRoom* room() const;
    eng::TileMap* tilemap() const;

    // --- placement (RoomVarietyPlacement.cpp); public for the secret alcove and tests ---
    void _collect_candidates();
    // A cell farther than `spacing` (Chebyshev) from every used cell, walking the list from its
    // end; the cell becomes used. None: false and nothing changes.
    bool _take_candidate(int spacing, eng::Vec2i& out);
    // The same, for cells with a wall within three cells in one of the four directions.
    bool _take_edge_candidate(eng::Vec2i& out, int spacing = 2);
    bool _walkable(eng::Vec2i cell) const;
    bool _is_wall(eng::Vec2i cell) const;
    eng::Vec2 _cell_to_room(eng::Vec2i cell) const;
    // 1..3: the first wall that many cells away in `dir`; 0 without one.
    int _wall_distance(eng::Vec2i cell, eng::Vec2i dir) const;
    // Left or right when one has a wall (drawn among those that do), else up or down, else zero.
    eng::Vec2i _edge_outward_direction(eng::Vec2i cell);
    bool _spawn_event_at_candidate(const std::string& kind, const std::string& label, eng::Color color);
    bool _spawn_breakable_kind(const std::string& kind);
    bool _spawn_trap(const std::string& kind);
    bool _spawn_trial_reward_chest();
    eng::Node2D* _add_floor_rune(eng::Node* parent, eng::Vec2 position, int glyph, eng::Color color, float scale,
                                 float alpha);

    // --- the build's steps, in their order ---
    void _choose_room_archetype();
    void _choose_room_modifier();
    void _apply_room_archetype();
    void _spawn_room_identity_decor();
    void _spawn_floor_decor();
    void _spawn_breakables();
    void _spawn_traps();
    void _spawn_rare_interactable();
    // The floor's secret alcove, at most one a floor (scenes/rooms/secrets/SecretFeature.h).
    void _spawn_secret_feature();
    void _spawn_rune_puzzle();
    void _spawn_ambient_runes();

    eng::Pcg32 rng;

private:
    bool _authored_trap_near(eng::Vec2i cell, int reach) const;
    bool _rune_footprint_is_clear(eng::Vec2i cell, eng::Vec2i outward) const;
    bool _rune_cell_is_clear(eng::Vec2i cell) const;
    bool _take(int spacing, bool edge, eng::Vec2i& out);
    // Adds a node to the room at a cell's centre; returns it.
    eng::Node2D* _place(std::unique_ptr<eng::Node2D> node, eng::Vec2 room_position);
    void _create_darkness_overlay();
    void _remove_darkness_overlay();
    void _announce(const std::string& title, const std::string& subtitle);
    void _feedback(const std::string& text, eng::Color color);
    void _set_player_no_healing(bool value);

    eng::Ref<DungeonRoom> room_;
    eng::Ref<eng::TileMap> tilemap_;
    int _theme_index = 0;
    std::vector<eng::Vec2i> _candidate_cells;
    std::vector<eng::Vec2i> _used_cells;
    std::vector<eng::Vec2i> _authored_traps;
    std::vector<eng::Ref<TrapHazard>> _traps;
    eng::Ref<eng::CanvasLayer> _darkness_layer;
    bool _reward_choice_spawned = false;
    bool _base_clear_rewarded = false;
    bool _challenge_active = false;
    bool _challenge_rewarded = false;
    uint32_t seed_ = 0;
    bool built_ = false;
    int activations_ = 0;
    int clears_ = 0;
};

}  // namespace game
