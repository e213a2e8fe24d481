// RoomVariety, second half: where features may stand and the steps that lay them out.
//
// Sections: cells (walkable, walls, candidates); taking cells; wall queries; placements
// (events, props, traps, the trial chest, floor runes); the build's feature steps.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/SceneTree.h"
#include "engine/math/Random.h"
#include "engine/physics/CollisionObject2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/render/Texture.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/LargeRoom.h"
#include "scenes/rooms/RoomEncounter.h"
#include "scenes/rooms/variety/BreakableProp.h"
#include "scenes/rooms/variety/FloorRune.h"
#include "scenes/rooms/variety/LoreScroll.h"
#include "scenes/rooms/variety/RoomVariety.h"
#include "scenes/rooms/variety/RoomVarietyTables.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "scenes/rooms/variety/RunePuzzle.h"
#include "scenes/rooms/variety/TrapHazard.h"

namespace game {

using namespace variety;

namespace {

// Distance where a diagonal step counts as one: (2,3) to (5,4) gives max(3,1) = 3. A distance of
// at most 1 covers a cell and its eight neighbours.
int chebyshev(eng::Vec2i a, eng::Vec2i b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// Cell y grows downwards, so UP is negative.
constexpr eng::Vec2i LEFT{-1, 0}, RIGHT{1, 0}, UP{0, -1}, DOWN{0, 1};
// A trap's dart direction, drawn in this order.
constexpr std::array<eng::Vec2i, 4> TRAP_DIRECTIONS = {RIGHT, LEFT, UP, DOWN};

// These names are matched exactly. A marker that is no collision object is kept free only through
// this list, so a renamed one would no longer hold features off.
bool is_marker_name(const std::string& name) {
    return name == "Entrance" || name == "Doors" || name == "EnemyPositions" || name == "PlayerSpawnPos";
}

}  // namespace

// ---------------------------------------------------------------- cells

bool RoomVariety::_walkable(eng::Vec2i cell) const {
    // A negative source id means that the cell holds no tile. Such a gap is not walkable, and
    // _is_wall does not count it as a wall either.
    eng::TileMap* map = tilemap_.get();
    if (!map || !map->get_tile_set() || map->get_cell_source_id(0, cell) < 0) return false;
    const eng::TileData* data = map->get_cell_tile_data(0, cell);
    return data && !data->has_collision(0);
}

bool RoomVariety::_is_wall(eng::Vec2i cell) const {
    eng::TileMap* map = tilemap_.get();
    // A wall is a tile that cannot be walked on; the source id test keeps empty cells out, for
    // which _walkable is false as well.
    return map && map->get_cell_source_id(0, cell) >= 0 && !_walkable(cell);
}

eng::Vec2 RoomVariety::_cell_to_room(eng::Vec2i cell) const {
    DungeonRoom* room = room_.get();
    // Without a room the result is the zero vector, which looks like a real position, so callers
    // need the room to exist.
    return room ? room->cell_to_room(cell) : eng::Vec2{};
}

bool RoomVariety::_authored_trap_near(eng::Vec2i cell, int reach) const {
    // With reach 0 only the trap's own cell matches; with reach 1 its eight neighbours do too.
    for (eng::Vec2i t : _authored_traps)
        if (chebyshev(t, cell) <= reach) return true;
    return false;
}

void RoomVariety::_collect_candidates() {
    // Only the candidates and the authored traps are rebuilt. _used_cells is left alone, so cells
    // already taken keep their spacing.
    _candidate_cells.clear();
    DungeonRoom* room = room_.get();
    eng::TileMap* map = tilemap_.get();
    if (!room || !map) return;

    // Authored traps: the direct children of the room's "Traps", at their cells.
    _authored_traps.clear();
    // The global position is used because the traps are children of "Traps", whose own offset
    // would be missed by reading their local position.
    if (eng::Node* traps = room->get_node("Traps"))
        for (auto& child : traps->children())
            if (auto* t = dynamic_cast<eng::Node2D*>(child.get()))
                _authored_traps.push_back(room->room_to_cell(room->to_local(t->get_global_position())));

    // What keeps features away: the room's own bodies and areas and its markers (a container
    // counts by its own position, not its children's). An arena's cover group is the room's own
    // layout, only gathered under one node: its children count as the room's.
    std::vector<eng::Vec2> blockers;
    // Records the node's position in room space if it is a collision object or a marker. The
    // parent transform is the identity for the room's direct children and the group's own
    // transform for cover pieces.
    auto consider = [&](eng::Node* n, const eng::Transform2D& parent) {
        auto* n2 = dynamic_cast<eng::Node2D*>(n);
        if (!n2) return;
        if (dynamic_cast<eng::CollisionObject2D*>(n) || is_marker_name(n->get_name()))
            blockers.push_back(parent.xform(n2->position));
    };
    for (auto& child : room->children()) {
        eng::Node* n = child.get();
        if (n == this || n == map) continue;
        consider(n, eng::Transform2D{});
        auto* group = dynamic_cast<eng::Node2D*>(n);
        if (group && n->get_name() == LargeRoom::COVER_GROUP)
            for (auto& cover : n->children()) consider(cover.get(), group->get_transform());
    }

    eng::Rect2i used = map->get_used_rect();
    const int x0 = used.position.x, y0 = used.position.y, w = used.size.x, h = used.size.y;
    // Two rows and columns are left out on each side of the used rectangle. With y0 = 0 and h =
    // 10, y runs from 2 to 7; a map less than five cells wide or high gives no candidates.
    for (int y = y0 + 2; y <= y0 + h - 3; ++y) {
        for (int x = x0 + 2; x <= x0 + w - 3; ++x) {
            const eng::Vec2i cell{x, y};
            // The cell and its eight neighbours must all be walkable. A candidate therefore never
            // touches a wall, and the nearest wall that _wall_distance can report for it is 2
            // cells away.
            bool open = true;
            for (int dy = -1; dy <= 1 && open; ++dy)
                for (int dx = -1; dx <= 1 && open; ++dx) open = _walkable({x + dx, y + dy});
            if (!open || _authored_trap_near(cell, 1)) continue;
            const eng::Vec2 at = _cell_to_room(cell);
            // Straight-line distance in room units, not cells; a blocker at exactly
            // BLOCKER_CLEARANCE still rules the cell out.
            bool blocked = std::any_of(blockers.begin(), blockers.end(),
                                       [&](eng::Vec2 b) { return (b - at).length() <= BLOCKER_CLEARANCE; });
            if (!blocked) _candidate_cells.push_back(cell);
        }
    }
    // The order differs from run to run: a generator keyed by the process-wide generator's seed
    // and this room's own roll, so that laying out features draws nothing that the rest of the
    // game (enemies, loot, the decoration) would then draw differently.
    eng::Pcg32 order(eng::global_rng().get_seed() ^ (uint64_t(seed()) << 32 | seed()));
    // _take reads the list from its end, so the last cell after the shuffle is the first one
    // tried.
    order.shuffle(_candidate_cells);
}

// ---------------------------------------------------------------- taking cells

bool RoomVariety::_take(int spacing, bool edge, eng::Vec2i& out) {
    // Shared search behind both take functions. The decrement inside the condition lets the
    // unsigned index reach 0 and stop there. A rejected cell stays in the list, because a later
    // call with a smaller spacing may still accept it.
    for (size_t i = _candidate_cells.size(); i-- > 0;) {
        const eng::Vec2i cell = _candidate_cells[i];
        // The comparison is strict: with spacing 2 and a used cell (4,4), (6,4) is refused and
        // (7,4) passes. With no used cells, each candidate passes.
        bool spaced = std::all_of(_used_cells.begin(), _used_cells.end(),
                                  [&](eng::Vec2i u) { return chebyshev(u, cell) > spacing; });
        if (!spaced) continue;
        if (edge && _wall_distance(cell, UP) == 0 && _wall_distance(cell, DOWN) == 0 &&
            _wall_distance(cell, LEFT) == 0 && _wall_distance(cell, RIGHT) == 0)
            continue;
        // The cell was copied out of the list above, so it stays valid after the erase. From here
        // on it is spent, even if the caller then fails to place anything on it.
        _candidate_cells.erase(_candidate_cells.begin() + std::ptrdiff_t(i));
        _used_cells.push_back(cell);
        out = cell;
        return true;
    }
    return false;
}

bool RoomVariety::_take_candidate(int spacing, eng::Vec2i& out) {
    return _take(spacing, false, out);
}

bool RoomVariety::_take_edge_candidate(eng::Vec2i& out, int spacing) {
    return _take(spacing, true, out);
}

// ---------------------------------------------------------------- wall queries

int RoomVariety::_wall_distance(eng::Vec2i cell, eng::Vec2i dir) const {
    // Looks outward one cell at a time and gives the nearest wall. From x = 5 facing RIGHT, a wall
    // at x = 8 gives 3. Empty cells on the way are passed over and do not end the search.
    for (int d = 1; d <= WALL_REACH; ++d)
        if (_is_wall({cell.x + dir.x * d, cell.y + dir.y * d})) return d;
    return 0;
}

eng::Vec2i RoomVariety::_edge_outward_direction(eng::Vec2i cell) {
    // Side walls win over walls above and below: in a corner with walls to the left and above, the
    // answer is LEFT. The zero vector means no wall within reach, and then nothing is drawn.
    std::vector<eng::Vec2i> sides, ends;
    for (eng::Vec2i d : {LEFT, RIGHT})
        if (_wall_distance(cell, d) > 0) sides.push_back(d);
    for (eng::Vec2i d : {UP, DOWN})
        if (_wall_distance(cell, d) > 0) ends.push_back(d);
    // The draw is made even when only one direction qualifies.
    if (!sides.empty()) return sides[rng.next_u32() % sides.size()];
    if (!ends.empty()) return ends[rng.next_u32() % ends.size()];
    return {};
}

// ---------------------------------------------------------------- placements

eng::Node2D* RoomVariety::_place(std::unique_ptr<eng::Node2D> node, eng::Vec2 room_position) {
    // The room takes ownership and the returned pointer is only borrowed. Without a room the node
    // is destroyed on return and the result is null, so callers check before calling setup.
    DungeonRoom* room = room_.get();
    if (!room || !node) return nullptr;
    // Set before the node is added, so that it enters the tree at its final position.
    node->position = room_position;
    return static_cast<eng::Node2D*>(room->add_child(std::move(node)));
}

bool RoomVariety::_spawn_event_at_candidate(const std::string& kind, const std::string& label, eng::Color color) {
    eng::Vec2i cell;
    if (!_take_candidate(SPACING_TRAP, cell)) return false;
    auto event = std::make_unique<RunInteractable>();
    // Marks the node for _rune_cell_is_clear, which keeps ambient runes off the cells around it.
    event->set_meta(RoomEncounter::FLOOR_RESERVED, true);
    auto* placed = static_cast<RunInteractable*>(_place(std::move(event), _cell_to_room(cell)));
    if (!placed) return false;
    // This object goes along as the event's controller, the interface through which a trial is
    // started and its status read.
    placed->setup(kind, this, label, color);
    return true;
}

bool RoomVariety::_spawn_breakable_kind(const std::string& kind) {
    eng::Vec2i cell;
    if (!_take_candidate(SPACING_PROP, cell)) return false;
    auto prop = std::make_unique<BreakableProp>();
    prop->set_meta(RoomEncounter::FLOOR_RESERVED, true);
    if (auto* placed = static_cast<BreakableProp*>(_place(std::move(prop), _cell_to_room(cell)))) placed->setup(kind);
    // True means that a cell was found, which is what the calling loop needs to know: it stops
    // only when the cells run out.
    return true;
}

bool RoomVariety::_spawn_trap(const std::string& kind) {
    eng::Vec2i cell;
    if (!_take_candidate(SPACING_TRAP, cell)) return false;
    auto trap = std::make_unique<TrapHazard>();
    trap->set_meta(RoomEncounter::FLOOR_RESERVED, true);
    auto* placed = static_cast<TrapHazard*>(_place(std::move(trap), _cell_to_room(cell)));
    // Drawn before the null check and for each kind of trap, so the generator moves on by the same
    // amount whether or not the trap was placed.
    const eng::Vec2i dir = TRAP_DIRECTIONS[rng.next_u32() % TRAP_DIRECTIONS.size()];
    if (placed) {
        placed->setup(kind, room_.get(), {float(dir.x), float(dir.y)});
        // activate() reaches only the traps in this list, so a trap placed without being added
        // here would not be switched on by it.
        _traps.emplace_back(placed);
    }
    return true;
}

bool RoomVariety::_spawn_trial_reward_chest() {
    eng::Vec2i cell;
    // The cell is taken before the chest scene is loaded, so it stays used even when the scene
    // turns out to be missing.
    if (!_take_candidate(SPACING_PROP, cell)) return false;
    eng::SceneTree* tree = get_tree();
    std::unique_ptr<eng::Node> scene = tree ? tree->registry().instance(LootChest::SCENE_PATH) : nullptr;
    auto* chest = dynamic_cast<eng::Node2D*>(scene.get());
    if (!chest) return false;
    // Ownership moves from the Node pointer to a Node2D pointer, the type _place takes. The
    // release comes after the type check, so an instance of the wrong type is still freed by its
    // first owner.
    scene.release();
    std::unique_ptr<eng::Node2D> owned(chest);
    owned->set_meta(LootChest::TRIAL_REWARD, true);
    owned->set_meta(LootChest::FREE_OPEN, true);
    return _place(std::move(owned), _cell_to_room(cell)) != nullptr;
}

eng::Node2D* RoomVariety::_add_floor_rune(eng::Node* parent, eng::Vec2 position, int glyph, eng::Color color,
                                          float scale, float alpha) {
    if (!parent) return nullptr;
    auto rune = std::make_unique<FloorRune>(glyph, color, alpha);
    rune->set_meta(RoomEncounter::FLOOR_RESERVED, true);
    rune->position = position;
    rune->scale = {scale, scale};
    return static_cast<eng::Node2D*>(parent->add_child(std::move(rune)));
}

// ---------------------------------------------------------------- the build's feature steps

void RoomVariety::_spawn_room_identity_decor() {
    eng::SceneTree* tree = get_tree();
    if (room_modifier == "treasure") {
        // Two tries at a coin, each on its own cell; a failed try is not made up for.
        for (int attempt = 0; attempt < 2; ++attempt) {
            eng::Vec2i cell;
            if (!_take_candidate(SPACING_PROP, cell)) continue;
            std::unique_ptr<eng::Node> scene = tree ? tree->registry().instance(GoldPickup::SCENE_PATH) : nullptr;
            auto* coin = dynamic_cast<GoldPickup*>(scene.get());
            if (!coin) continue;
            coin->position = _cell_to_room(cell);
            // One or two gold for each coin.
            coin->amount = 1 + int(rng.randi_range(0, 1));
            // Moving the owner into the room leaves the coin itself where it is. If there is no
            // room, the instance is freed at the end of this pass.
            if (DungeonRoom* room = room_.get()) room->add_child(std::move(scene));
        }
    } else if (room_modifier == "elite_ambush") {
        eng::Vec2i cell;
        if (_take_candidate(SPACING_PROP, cell))
            _add_floor_rune(room_.get(), _cell_to_room(cell), 2, ELITE_RUNE_COLOR, ELITE_RUNE_SCALE, ELITE_RUNE_ALPHA);
    }
}

void RoomVariety::_spawn_floor_decor() {
    const ThemeChances& chances = THEME_CHANCES[size_t(_theme_index)];
    // A roll above the theme's chance ends the step: with a chance of 0.3, a roll of 0.25 goes on
    // and 0.31 returns. The steps below use the same test.
    if (rng.randf() > chances.floor_decor) return;
    eng::Vec2i cell;
    if (!_take_candidate(SPACING_DECOR, cell)) return;
    const eng::Vec2 at = _cell_to_room(cell);
    // A second roll splits the decor into scroll or bones, so a scroll's overall chance is the
    // product of both. The scroll needs no setup call, since it builds itself on entering the
    // tree.
    if (rng.randf() < chances.lore_scroll) {
        _place(std::make_unique<LoreScroll>(), at);
        return;
    }
    auto bones = std::make_unique<eng::Sprite2D>("Bones");
    bones->set_texture(eng::load_texture(BONES_TEXTURE));
    // Turn and then scale are drawn, in that order and only for bones; a scroll leaves the
    // generator two draws earlier.
    bones->rotation = float(rng.randf_range(-BONES_TURN, BONES_TURN));
    const float s = float(rng.randf_range(BONES_SCALE_MIN, BONES_SCALE_MAX));
    bones->scale = {s, s};
    bones->modulate = BONES_TINT;
    bones->z_index = BONES_DRAW_ORDER;
    _place(std::move(bones), at);
}

void RoomVariety::_spawn_breakables() {
    if (rng.randf() > THEME_CHANCES[size_t(_theme_index)].breakables) return;
    const int count = int(rng.randi_range(1, 3));
    for (int i = 0; i < count; ++i) {
        eng::Vec2i cell;
        if (!_take_candidate(SPACING_PROP, cell)) return;
        auto* prop = static_cast<BreakableProp*>(_place(std::make_unique<BreakableProp>(), _cell_to_room(cell)));
        // Drawn even when no prop was placed, so the later rolls do not shift.
        const std::string_view kind = STEP_BREAKABLE_KINDS[rng.next_u32() % STEP_BREAKABLE_KINDS.size()];
        if (prop) prop->setup(std::string(kind));
    }
}

void RoomVariety::_spawn_traps() {
    if (rng.randf() > THEME_CHANCES[size_t(_theme_index)].traps) return;
    const int count = int(rng.randi_range(1, 2));
    const auto kinds = trap_kinds_for_theme(_theme_index);
    for (int i = 0; i < count; ++i) {
        // Each trap draws its kind afresh, so two traps in a room can be of the same kind.
        const std::string_view kind = kinds[rng.next_u32() % kinds.size()];
        if (!_spawn_trap(std::string(kind))) return;
    }
}

void RoomVariety::_spawn_rare_interactable() {
    if (rng.randf() > THEME_CHANCES[size_t(_theme_index)].rare_event) return;
    const auto rows = rare_events_for_theme(_theme_index);
    const EventRow& row = rows[rng.next_u32() % rows.size()];
    eng::Vec2i cell;
    // The event is chosen before its cell. A trial has to stand near a wall and uses the trap
    // spacing; the others may stand anywhere but use SPACING_RARE. If no cell fits, no other event
    // is tried.
    const bool found = row.kind == "challenge" ? _take_edge_candidate(cell, SPACING_TRAP)
                                               : _take_candidate(SPACING_RARE, cell);
    if (!found) return;
    if (auto* event = static_cast<RunInteractable*>(_place(std::make_unique<RunInteractable>(), _cell_to_room(cell))))
        event->setup(std::string(row.kind), this, row.label, row.color);
}

bool RoomVariety::_rune_footprint_is_clear(eng::Vec2i cell, eng::Vec2i outward) const {
    // Swapping x and y turns the direction by a quarter or mirrors that turn; the sign does not
    // matter, because both sides are tested.
    const eng::Vec2i along{outward.y, outward.x};  // along the wall
    // Checks a block of three by three cells that starts at the cell and runs away from the wall.
    // For cell (5,5) with the wall to the LEFT it covers x 5 to 7 and y 4 to 6.
    for (int depth = 0; depth <= 2; ++depth)
        for (int lateral = -1; lateral <= 1; ++lateral) {
            const eng::Vec2i c{cell.x - outward.x * depth + along.x * lateral,
                               cell.y - outward.y * depth + along.y * lateral};
            if (!_walkable(c) || _authored_trap_near(c, 0)) return false;
        }
    return true;
}

void RoomVariety::_spawn_rune_puzzle() {
    if (rng.randf() > THEME_CHANCES[size_t(_theme_index)].rune_puzzle) return;
    eng::Vec2i cell;
    // Uses the default spacing of 2. The cell stays used when a later check gives up, so a second
    // call tries a different one.
    if (!_take_edge_candidate(cell)) return;
    const eng::Vec2i outward = _edge_outward_direction(cell);
    if (outward == eng::Vec2i{}) return;
    if (!_rune_footprint_is_clear(cell, outward)) return;
    const eng::Vec2 dir{float(outward.x), float(outward.y)};
    auto puzzle = std::make_unique<RunePuzzle>();
    puzzle->set_meta(RoomEncounter::FLOOR_RESERVED, true);
    // The direction points at the wall, so subtracting it shifts the puzzle by PUZZLE_WALL_OFFSET
    // along that axis from the cell's centre. Its real position can thus differ from the cell
    // recorded as used.
    if (auto* placed = static_cast<RunePuzzle*>(_place(std::move(puzzle), _cell_to_room(cell) - dir * PUZZLE_WALL_OFFSET)))
        placed->setup(room_.get(), dir);
}

bool RoomVariety::_rune_cell_is_clear(eng::Vec2i cell) const {
    if (!_walkable(cell) || _authored_trap_near(cell, 1)) return false;
    DungeonRoom* room = room_.get();
    if (!room) return false;
    // _take has already spaced the cell from the used cells. This pass looks at where the reserved
    // nodes really stand, which matters for those shifted off their cell, like the puzzle.
    for (auto& child : room->children()) {
        eng::Node* n = child.get();
        if (n == this || n == tilemap_.get() || !n->get_meta(RoomEncounter::FLOOR_RESERVED, false).to_bool()) continue;
        auto* n2 = dynamic_cast<eng::Node2D*>(n);
        if (n2 && chebyshev(room->room_to_cell(n2->position), cell) <= 1) return false;
    }
    return true;
}

void RoomVariety::_spawn_ambient_runes() {
    if (room_archetype != "ritual") return;
    const int count = int(rng.randi_range(1, 2));
    for (int n = 0; n < count; ++n) {
        eng::Vec2i cell;
        if (!_take_edge_candidate(cell)) return;
        // The refused cell is already spent, so the next pass moves on to another one. Running out
        // of edge cells, by contrast, ends the step.
        if (!_rune_cell_is_clear(cell)) continue;
        const float scale = float(rng.randf_range(AMBIENT_RUNE_SCALE_MIN, AMBIENT_RUNE_SCALE_MAX));
        // The pass number serves as the glyph: the first rune gets 0 and the second 1, also when
        // the first was skipped.
        _add_floor_rune(room_.get(), _cell_to_room(cell), n, AMBIENT_RUNE_COLOR, scale, AMBIENT_RUNE_ALPHA);
    }
}

}  // namespace game
