// RoomDecor: the build in its steps (floor cells, reserved and trap cells, decals, theme marks,
// wall cells, torches, the flag, the special room's key and chest) and the cell helpers.
#include "scenes/rooms/decor/RoomDecor.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <vector>

#include "engine/core/SceneRegistry.h"
#include "engine/physics/CollisionObject2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/FloorTheme.h"
#include "scenes/rooms/decor/SheetFrames.h"
#include "scenes/rooms/decor/ThemeMark.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

// A list of cells without repeats, in the order they were first added.
class CellList {
public:
    void add(eng::Vec2i c) {
        if (set_.insert(key(c)).second) list_.push_back(c);
    }
    // Adds the (2r + 1) x (2r + 1) square around `c`, row by row from the top.
    void reserve_around(eng::Vec2i c, int r) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) add(c + eng::Vec2i{dx, dy});
    }
    bool contains(eng::Vec2i c) const { return set_.count(key(c)) != 0; }
    // Some listed cell lies within Chebyshev distance r.
    bool near(eng::Vec2i c, int r) const {
        // With nothing listed no lookup can hit. Otherwise up to (2r + 1) squared cells are tried,
        // 25 for r = 2, however long the list is.
        if (list_.empty()) return false;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (contains(c + eng::Vec2i{dx, dy})) return true;
        return false;
    }
    const std::vector<eng::Vec2i>& cells() const { return list_; }

private:
    // Packs x into the high half and y into the low half. The cast to 32 bits first keeps a
    // negative y from spreading its sign over x: (1, -1) becomes 0x00000001FFFFFFFF.
    static uint64_t key(eng::Vec2i c) { return (uint64_t(uint32_t(c.x)) << 32) | uint32_t(c.y); }
    // The set answers membership and the list keeps the order, which torches and flag rely on.
    // `add` is the one place that grows them, so they stay in step.
    std::unordered_set<uint64_t> set_;
    std::vector<eng::Vec2i> list_;
};

// Null for an empty cell, so the tests below can tell "no tile" from "tile without collision".
const eng::TileData* tile_at(const eng::TileMap& map, eng::Vec2i c) {
    return map.get_cell_source_id(0, c) >= 0 ? map.get_cell_tile_data(0, c) : nullptr;
}
bool walkable(const eng::TileMap& map, eng::Vec2i c) {
    const eng::TileData* d = tile_at(map, c);
    return d && !d->has_collision(0);
}
// Not the opposite of `walkable`: an empty cell is neither, so nothing gets mounted on the void
// outside the room.
bool solid(const eng::TileMap& map, eng::Vec2i c) {
    const eng::TileData* d = tile_at(map, c);
    return d && d->has_collision(0);
}

int walkable_cardinals(const eng::TileMap& map, eng::Vec2i c) {
    int n = 0;
    for (eng::Vec2i d : RoomDecor::CARDINALS) n += walkable(map, c + d) ? 1 : 0;
    return n;
}
bool beside_solid(const eng::TileMap& map, eng::Vec2i c) {
    for (eng::Vec2i d : RoomDecor::CARDINALS)
        if (solid(map, c + d)) return true;
    return false;
}
// Tests all nine cells, the centre included.
bool open_all_around(const eng::TileMap& map, eng::Vec2i c) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!walkable(map, c + eng::Vec2i{dx, dy})) return false;
    return true;
}

// What the build works from: the room, its map and the cells found so far.
struct Plan {
    Plan(DungeonRoom& r, const eng::TileMap& m) : room(r), map(m) {}
    DungeonRoom& room;
    const eng::TileMap& map;
    int theme = 0;
    bool special = false;
    eng::Rect2i used;
    std::vector<eng::Vec2i> floor;
    CellList reserved;
    CellList traps;
    CellList walls;

    // Goes through global coordinates, so it also works for nodes nested under a container such as
    // "Doors".
    eng::Vec2i cell_of(const eng::Node2D& n) const { return map.local_to_map(map.to_local(n.get_global_position())); }
    // The result is local to the room, so it is right as a position only for direct children of
    // the room.
    eng::Vec2 centre_of(eng::Vec2i cell) const { return room.to_local(map.to_global(map.map_to_local(cell))); }
    // Halves round down: a width of 9 gives an offset of 4, a width of 10 gives 5.
    eng::Vec2i used_centre() const { return used.position + eng::Vec2i{used.size.x / 2, used.size.y / 2}; }
    // These themes get a second torch and, outside special rooms, a second decal.
    bool rich_theme() const { return theme == 2 || theme == 4; }
};

// Skips the outer ring of the used rectangle: with a width of 10 from x = 0, x runs from 1 to 8.
// The cells come out row by row, and that order carries over to the walls. A wall in the ring is
// still found later, as a neighbour of a floor cell.
void collect_floor(Plan& p) {
    const eng::Rect2i& u = p.used;
    for (int y = u.position.y + 1; y < u.end().y - 1; ++y)
        for (int x = u.position.x + 1; x < u.end().x - 1; ++x)
            if (walkable(p.map, {x, y})) p.floor.push_back({x, y});
}

// Gathers the cells to keep free from the markers and the things already in the room. It must run
// before anything is placed, since every later step filters by these lists. A missing container
// just reserves nothing.
void collect_reserved(Plan& p, const eng::Node* decor) {
    auto children_of = [&](const char* container, int radius, bool trap) {
        eng::Node* holder = p.room.get_node(container);
        if (!holder) return;
        for (auto& child : holder->children())
            if (auto* n = dynamic_cast<eng::Node2D*>(child.get())) {
                eng::Vec2i c = p.cell_of(*n);
                p.reserved.reserve_around(c, radius);
                // Traps go into both lists, because loot measures its own distance to the trap
                // cells themselves.
                if (trap) p.traps.add(c);
            }
    };
    children_of("Entrance", RoomDecor::ENTRANCE_RESERVED_RADIUS, false);
    children_of("Doors", RoomDecor::ENTRANCE_RESERVED_RADIUS, false);
    children_of("EnemyPositions", RoomDecor::RESERVED_RADIUS, false);
    if (auto* spawn = dynamic_cast<eng::Node2D*>(p.room.get_node("PlayerSpawnPos")))
        p.reserved.reserve_around(p.cell_of(*spawn), RoomDecor::RESERVED_RADIUS);
    children_of("Traps", RoomDecor::TRAP_RESERVED_RADIUS, true);
    // Only the room's own children: whatever stands under a group node is not looked at.
    for (auto& child : p.room.children()) {
        const eng::Node* n = child.get();
        // The tile map, this decor node and any other decor are not obstacles.
        if (n == &p.map || n == decor || dynamic_cast<const RoomDecor*>(n)) continue;
        auto* n2 = dynamic_cast<const eng::Node2D*>(n);
        if (!n2) continue;
        // The metadata mark is tested first, so a marked collision object gets the radius for
        // marked nodes and not the usual one.
        if (n2->get_meta("room_floor_reserved", false).to_bool())
            p.reserved.reserve_around(p.cell_of(*n2), RoomDecor::MARKED_RESERVED_RADIUS);
        else if (dynamic_cast<const eng::CollisionObject2D*>(n2))
            p.reserved.reserve_around(p.cell_of(*n2), RoomDecor::RESERVED_RADIUS);
    }
}

// The reserved cells were already widened when they were listed, so the two radii add up: a door
// keeps ENTRANCE_RESERVED_RADIUS + RESERVED_RADIUS cells clear around it in each direction.
bool kept_clear(const Plan& p, eng::Vec2i c, int trap_clearance) {
    return !p.reserved.near(c, RoomDecor::RESERVED_RADIUS) && !p.traps.near(c, trap_clearance);
}

// Wants cells with at least three walkable neighbours, which keeps decals out of corners and
// narrow passages. The shuffle draws from the process-wide generator, while the texture comes from
// `rng`, which is seeded for this room.
void place_decals(Plan& p, eng::Pcg32& rng) {
    std::vector<eng::Vec2i> candidates;
    for (eng::Vec2i c : p.floor)
        if (kept_clear(p, c, RoomDecor::RESERVED_RADIUS) && walkable_cardinals(p.map, c) >= 3)
            candidates.push_back(c);
    eng::global_rng().shuffle(candidates);
    size_t count = p.special ? 1 : p.rich_theme() ? 2 : 1;
    // Keeps the loop inside the list when there are fewer candidates than decals wanted, none
    // included.
    count = std::min(count, candidates.size());
    for (size_t i = 0; i < count; ++i) {
        eng::Vec2i c = candidates[i];
        if (!walkable(p.map, c)) continue;
        const char* texture = RoomDecor::FLOOR_DECAL_TEXTURES[size_t(rng.randi_range(0, 1))];
        auto* decal = p.room.add_child_new<eng::Sprite2D>("FloorDecal");
        decal->set_texture(eng::load_texture(texture));
        decal->position = p.centre_of(c);
        decal->z_index = RoomDecor::DECAL_DRAW_ORDER;
        decal->modulate = RoomDecor::DECAL_TINT;
    }
}

// Marks go on plain floor tiles that touch a wall. A special room gets one; otherwise a floor of
// at least MANY_FLOOR_CELLS cells gets two.
void place_marks(Plan& p) {
    std::vector<eng::Vec2i> candidates;
    for (eng::Vec2i c : p.floor)
        if (kept_clear(p, c, RoomDecor::RESERVED_RADIUS) && p.map.get_cell_source_id(0, c) == RoomDecor::FLOOR_TILE &&
            beside_solid(p.map, c))
            candidates.push_back(c);
    if (candidates.empty()) return;
    eng::global_rng().shuffle(candidates);
    size_t count = p.special ? 1 : p.floor.size() >= size_t(RoomDecor::MANY_FLOOR_CELLS) ? 2 : 1;
    count = std::min(count, candidates.size());
    for (size_t i = 0; i < count; ++i) p.room.add_child_new<ThemeMark>(p.theme)->position = p.centre_of(candidates[i]);
}

// Lists the solid cells next to the floor, in the order of the floor scan and each once, though a
// wall may touch several floor cells. Walls near a reserved cell are left out, so nothing hangs
// close to a door or entrance.
void collect_walls(Plan& p) {
    for (eng::Vec2i c : p.floor)
        for (eng::Vec2i d : RoomDecor::CARDINALS) {
            eng::Vec2i n = c + d;
            if (solid(p.map, n) && !p.reserved.near(n, RoomDecor::RESERVED_RADIUS)) p.walls.add(n);
        }
}

// Looks at the node itself and its direct children, no deeper; null when there is no light, and
// the torch then keeps its own look.
eng::PointLight2D* light_of(eng::Node* torch) {
    if (auto* light = dynamic_cast<eng::PointLight2D*>(torch)) return light;
    for (auto& child : torch->children())
        if (auto* light = dynamic_cast<eng::PointLight2D*>(child.get())) return light;
    return nullptr;
}

void place_torches(Plan& p) {
    const std::vector<eng::Vec2i>& walls = p.walls.cells();
    size_t count = std::min<size_t>(p.rich_theme() ? 2 : 1, walls.size());
    for (size_t i = 0; i < count; ++i) {
        // The first and last walls of the scan, so a pair of torches stands apart. With a single
        // wall the count is 1 and the cell is not used twice.
        eng::Vec2i c = i == 0 ? walls.front() : walls.back();
        if (!solid(p.map, c)) continue;
        std::unique_ptr<eng::Node> torch = eng::SceneRegistry::global().instance(RoomDecor::TORCH_SCENE);
        auto* torch2d = dynamic_cast<eng::Node2D*>(torch.get());
        if (!torch2d) continue;
        torch2d->position = p.centre_of(c);
        torch2d->z_index = RoomDecor::WALL_DRAW_ORDER;
        if (eng::PointLight2D* light = light_of(torch2d)) light->color = RoomDecor::torch_light_color(p.theme);
        p.room.add_child(std::move(torch));
    }
}

// Needs at least four walls and a theme other than 0. On an early return nothing is drawn from
// `rng`.
void place_flag(Plan& p, eng::Pcg32& rng) {
    const std::vector<eng::Vec2i>& walls = p.walls.cells();
    if (walls.size() <= 3 || p.theme == 0) return;
    // The first and last walls are left out because the torches take them: with 5 walls the index
    // lies between 1 and 3.
    eng::Vec2i c = walls[size_t(rng.randi_range(1, int64_t(walls.size()) - 2))];
    if (!solid(p.map, c)) return;
    const char* sheet = RoomDecor::WALL_PROP_TEXTURES[p.theme == 3 ? 0 : 1];
    auto* flag = p.room.add_child_new<eng::AnimatedSprite2D>("WallFlag");
    flag->set_sprite_frames(sheet_frames(sheet, "wave", 10, {16, 16}, RoomDecor::FLAG_FPS));
    flag->position = p.centre_of(c);
    flag->z_index = RoomDecor::WALL_DRAW_ORDER;
    flag->play("wave");
}

// The listed cell nearest to `target`, the first on ties; `skip` is left out while another is
// listed.
eng::Vec2i nearest(const std::vector<eng::Vec2i>& cells, eng::Vec2i target, const eng::Vec2i* skip) {
    long best = std::numeric_limits<long>::max();
    // The list must not be empty. When the first cell is the one to skip, this start value is
    // replaced by the first other cell, since any distance beats the initial maximum.
    eng::Vec2i out = cells.front();
    for (eng::Vec2i c : cells) {
        if (skip && c == *skip && cells.size() > 1) continue;
        long dx = c.x - target.x, dy = c.y - target.y;
        // Squared distances order the cells just as real ones would. The strict comparison lets
        // the earlier cell win a tie.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            out = c;
        }
    }
    return out;
}

void place_loot_scene(Plan& p, const char* scene, eng::Vec2i c) {
    if (!walkable(p.map, c)) return;
    std::unique_ptr<eng::Node> node = eng::SceneRegistry::global().instance(scene);
    auto* n2 = dynamic_cast<eng::Node2D*>(node.get());
    if (!n2) return;
    n2->position = p.centre_of(c);
    // Raises a low draw order to the minimum but keeps a higher one that the scene set itself.
    n2->z_index = std::max(n2->z_index, RoomDecor::LOOT_MIN_DRAW_ORDER);
    p.room.add_child(std::move(node));
}

// Places the floor's key and chest on cells whose whole 3 x 3 surroundings are walkable, aiming
// two cells left and right of the room's centre.
void place_special_loot(Plan& p) {
    std::vector<eng::Vec2i> cells;
    for (eng::Vec2i c : p.floor)
        if (kept_clear(p, c, RoomDecor::LOOT_TRAP_CLEARANCE) && open_all_around(p.map, c)) cells.push_back(c);
    // A room whose floor features took every clear cell still holds the floor's key and chest:
    // they go on the open floor nearest their spots, off the cells of what stands in the room.
    if (cells.empty()) {
        CellList taken;
        for (auto& child : p.room.children())
            if (auto* n2 = dynamic_cast<const eng::Node2D*>(child.get());
                n2 && n2 != &p.map && (n2->get_meta("room_floor_reserved", false).to_bool() ||
                                       dynamic_cast<const eng::CollisionObject2D*>(n2)))
                taken.add(p.cell_of(*n2));
        // This second search drops the reserved margins but keeps the trap clearance. A radius of
        // 0 rules out only the exact cells that things stand on.
        for (eng::Vec2i c : p.floor)
            if (!taken.near(c, 0) && !p.traps.near(c, RoomDecor::LOOT_TRAP_CLEARANCE) && open_all_around(p.map, c))
                cells.push_back(c);
    }
    if (cells.empty()) return;
    const eng::Vec2i centre = p.used_centre();
    const eng::Vec2i key = nearest(cells, centre + eng::Vec2i{-2, 0}, nullptr);
    // The key's cell is avoided even when the key was already collected, so the chest's place does
    // not depend on that flag.
    const eng::Vec2i chest = nearest(cells, centre + eng::Vec2i{2, 0}, &key);
    const SavedData& data = SavedData::get();
    if (!data.floor_key_collected) place_loot_scene(p, RoomDecor::KEY_SCENE, key);
    if (!data.floor_chest_opened) place_loot_scene(p, RoomDecor::CHEST_SCENE, chest);
}

}  // namespace

// The same scene, floor and room index always give the same seed. The colons keep the numbers
// apart: floor 1 with room 12 and floor 11 with room 2 would otherwise both read "112".
uint32_t RoomDecor::seed_for(const std::string& scene_path, int num_floor, int room_index) {
    return eng::hash32(scene_path + ":" + std::to_string(num_floor) + ":" + std::to_string(room_index));
}

// An index outside the table takes the nearest end, so -1 gives the first colour.
eng::Color RoomDecor::torch_light_color(int theme_index) {
    return TORCH_LIGHT_COLORS[size_t(std::clamp(theme_index, 0, int(TORCH_LIGHT_COLORS.size()) - 1))];
}

// Runs the steps in the order their data needs: floor cells first, then reserved cells, then what
// lies on the floor, then walls and what hangs on them. Loot comes last because its second search
// looks at the room's children, including those just added. Without a room, a tile map or a tile
// set nothing happens, and a room below MIN_ROOM_CELLS in either direction stays bare.
void RoomDecor::build(DungeonRoom* room, eng::TileMap* tilemap, bool special_loot) {
    if (!room || !tilemap || !tilemap->get_tile_set()) return;
    const SavedData& data = SavedData::get();
    // Reseeded on each build, so draws from `_rng` do not depend on earlier rooms.
    _rng.set_seed(seed_for(room->scene_path, data.num_floor, room->get_index()));
    Plan p{*room, *tilemap};
    p.theme = std::clamp(get_floor_theme_index(data.num_floor), 0, 4);
    p.special = special_loot;
    p.used = tilemap->get_used_rect();
    if (p.used.size.x < MIN_ROOM_CELLS || p.used.size.y < MIN_ROOM_CELLS) return;
    collect_floor(p);
    if (p.floor.empty()) return;
    collect_reserved(p, this);
    place_decals(p, _rng);
    place_marks(p);
    collect_walls(p);
    place_torches(p);
    place_flag(p, _rng);
    if (p.special) place_special_loot(p);
}

}  // namespace game
