/*
 * Builds one floor as a chain of room scenes, each placed above the last. For every room after the
 * first, build_floor chooses the scene, carves a corridor out of the previous room, may put an
 * event in it, and aligns the new room to the corridor's end. The choices all draw from one seeded
 * generator, so the number and order of draws are part of the layout: a draw added, dropped or
 * moved changes what follows for the same seed.
 */
#include "src/misc/Rooms.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/os/OS.h"
#include "engine/tiles/TileMap.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/RoomScenes.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "src/services/SaveJson.h"
#include "src/services/SavedData.h"

namespace game {

const std::array<const char*, 6> Rooms::SPAWN_ROOMS = {"scenes/rooms/SpawnRoom0",
                                                       "scenes/rooms/SpawnRoom1",
                                                       "scenes/rooms/SpawnRoom_StaffFire",
                                                       "scenes/rooms/SpawnRoom_StaffEarth",
                                                       "scenes/rooms/SpawnRoom_StaffLightning",
                                                       "scenes/rooms/SpawnRoom_StaffWater"};
const std::array<const char*, 13> Rooms::INTERMEDIATE_ROOMS = {
    "scenes/rooms/Room0",     "scenes/rooms/Room1",      "scenes/rooms/Room2",      "scenes/rooms/Room3",
    "scenes/rooms/Room4",     "scenes/rooms/Room5",      "scenes/rooms/Room6",      "scenes/rooms/Room7",
    "scenes/rooms/Room8",     "scenes/rooms/LargeRoom0", "scenes/rooms/LargeRoom1", "scenes/rooms/LargeRoom2",
    "scenes/rooms/LargeRoom3"};
const std::array<const char*, 2> Rooms::SPECIAL_ROOMS = {"scenes/rooms/SpecialRoom0",
                                                         "scenes/rooms/SpecialRoom1"};
const std::array<const char*, 1> Rooms::END_ROOMS = {"scenes/rooms/EndRoom0"};
const std::array<CorridorEventKind, 5> Rooms::CORRIDOR_EVENTS = {{
    {"floor_event", "WANDERER", {0.48f, 0.78f, 0.62f, 1.0f}},
    {"corridor_backpack", "BACKPACK", {0.72f, 0.62f, 0.42f, 1.0f}},
    {"corridor_corpse", "FALLEN DELVER", {0.70f, 0.72f, 0.76f, 1.0f}},
    {"corridor_merchant", "TRADER", {0.94f, 0.72f, 0.34f, 1.0f}},
    {"corridor_altar", "ALTAR", {0.76f, 0.42f, 0.76f, 1.0f}},
}};

namespace {

// Falls back to "TileMap2" both when "TileMap" is missing and when it is a node of another type;
// null when neither is a tile map.
eng::TileMap* room_tilemap(const eng::Node* room) {
    auto* tm = dynamic_cast<eng::TileMap*>(room->get_node("TileMap"));
    return tm ? tm : dynamic_cast<eng::TileMap*>(room->get_node("TileMap2"));
}

const char* yes_no(bool b) {
    return b ? "true" : "false";
}

}  // namespace

Rooms::Rooms(std::string name) : Node2D(std::move(name)) {}
Rooms::~Rooms() = default;

float Rooms::snap_to_grid(float v) {
    return std::round(v / float(TILE_SIZE)) * float(TILE_SIZE);
}

void Rooms::_ready() {
    preload_room_maps();
    build_floor();
}

// Ownership leaves `node` only after the cast has succeeded, so a scene with the wrong root is
// freed here and null is returned. On success the room is already a child of this node, which the
// callers rely on when they use global positions.
eng::Node2D* Rooms::instance_room(const std::string& scene) {
    std::unique_ptr<eng::Node> node = eng::SceneRegistry::global().instance(scene);
    auto* room = dynamic_cast<eng::Node2D*>(node.get());
    if (!room) return nullptr;
    node.release();
    add_child(std::unique_ptr<eng::Node>(room));
    return room;
}

// ---------------------------------------------------------------- floor start and the chain

void Rooms::build_floor() {
    SavedData& data = SavedData::get();
    if (data.floor_seed == 0) {
        int64_t ms = eng::OS::get().unix_time() * 1000;
        // A seed of 0 means "draw one": never store it as a drawn seed.
        do data.floor_seed = ms ^ int64_t(eng::global_rng().next_u32());
        while (data.floor_seed == 0);
    }
    uint64_t seed = uint64_t(data.floor_seed);
    _rng = random_factory_ ? random_factory_(seed) : std::make_unique<PcgFloorRandom>(seed);

    _player = links::player_body(this);
    if (!_player && get_parent()) _player = dynamic_cast<eng::Node2D*>(get_parent()->get_node("Player"));

    // Advanced before any room is chosen, so the rules in _choose_next_room see the number of the
    // floor being built, not of the one just left.
    data.num_floor = savejson::sat_add(data.num_floor, 1);  // a stored floor of 2^31 - 1 stays there
    data.save_current_slot();
    // Three levels leave one middle room: index 0 is the spawn room, index 1 falls under the boss
    // rule, and index 2 is the end room.
    if (data.num_floor % 3 == 0) num_levels = 3;
    if (eng::OS::get().is_debug_build()) _debug_validate_all_rooms();

    eng::Node2D* previous = nullptr;
    bool special_placed = false;
    for (int i = 0; i < num_levels; ++i) {
        if (i == 0) {
            std::string scene = _choose_spawn_room();
            eng::Node2D* room = instance_room(scene);
            if (!room) {
                eng::log_error("[Rooms] Failed to instantiate spawn room");
                return;
            }
            auto* spawn = dynamic_cast<eng::Node2D*>(room->get_node("PlayerSpawnPos"));
            if (_player && spawn) {
                _player->set_global_position(spawn->get_global_position());
                _player->reset_interpolation();  // a new floor: drawn at the marker at once
            } else {
                eng::log_warning("[Rooms] Player or PlayerSpawnPos missing in %s", room->get_name().c_str());
            }
            previous = room;
            continue;
        }
        // Chosen before the corridor is carved although it is instanced after it: the draws for
        // the room come first, then the corridor's height, then the event. Reordering these calls
        // would give the same seed another floor.
        std::string scene = _choose_next_room(i, special_placed);
        for (const char* s : SPECIAL_ROOMS)
            if (scene == s) special_placed = true;
        eng::Vec2 corridor_end = _carve_corridor(previous);
        _maybe_spawn_corridor_event(previous, corridor_end);
        eng::Node2D* room = instance_room(scene);
        if (!room) {
            eng::log_error("[Rooms] Failed to instantiate room at index %d", i);
            return;
        }
        _align_room_entrance(room, corridor_end);
        previous = room;
    }
}

std::string Rooms::_choose_spawn_room() {
    SavedData& data = SavedData::get();
    const int count = int(SPAWN_ROOMS.size());
    if (data.resume_same_floor && data.last_spawn_room_index >= 0 && data.last_spawn_room_index < count) {
        (void)_rng->randi();  // the draw a fresh floor would make, so the rest of the floor matches
        data.resume_same_floor = false;
        return SPAWN_ROOMS[size_t(data.last_spawn_room_index)];
    }
    // A resume flag that could not be used (no valid stored spawn room) is spent all the same:
    // left standing, it would make the next floor repeat this floor's spawn room.
    data.resume_same_floor = false;
    if (use_spawn_room_index >= 0 && use_spawn_room_index < count) {
        data.last_spawn_room_index = use_spawn_room_index;
        data.save_current_slot();
        return SPAWN_ROOMS[size_t(use_spawn_room_index)];
    }
    // Leaves out the previous spawn room so that it does not come twice running. With 2 stored,
    // the candidates are 0, 1, 3, 4, 5, and a draw of 7 gives 7 % 5 = 2, which is room 3. With -1
    // stored all six remain, so the list is never empty and the modulo is defined.
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i)
        if (i != data.last_spawn_room_index) candidates.push_back(i);
    int chosen = candidates[_rng->randi() % candidates.size()];
    data.last_spawn_room_index = chosen;
    data.save_current_slot();
    return SPAWN_ROOMS[size_t(chosen)];
}

// The first matching rule wins, so their order matters. With 5 levels on floor 4, index 2 is the
// shop, index 3 is the treasure room on one draw in six, and index 4 is the end room. Floor 6 is
// even too, but the boss rule stands before the shop rule and takes it.
std::string Rooms::_choose_next_room(int index, bool special_placed) {
    const int n = num_levels;
    const int f = SavedData::get().num_floor;
    if (index == n - 1) return END_ROOMS[_rng->randi() % END_ROOMS.size()];
    if (f % 3 == 0) return BOSS_ROOM_SCENE;
    if (f >= 2 && f % 2 == 0 && index == 2) return SHOP_ROOM_SCENE;
    // The draw comes last in the condition, so it is made only for the room just before the end
    // room, from floor 2 on. A treasure room here also takes the place of the special room that
    // would otherwise be forced at this index.
    if (f >= 2 && index == n - 2 && _rng->randi() % 6 == 0) return TREASURE_ROOM_SCENE;
    // The draw stands before the test of special_placed, so it is used up even when a special room
    // already exists; swapping the two would shift the later draws.
    bool want_special = (_rng->randi() % 3 == 0) && !special_placed;
    bool force_special = (index == n - 2) && !special_placed;
    if (want_special || force_special) return SPECIAL_ROOMS[_rng->randi() % SPECIAL_ROOMS.size()];
    return INTERMEDIATE_ROOMS[_rng->randi() % INTERMEDIATE_ROOMS.size()];
}

// ---------------------------------------------------------------- corridors and alignment

eng::Vec2 Rooms::_carve_corridor(eng::Node2D* previous) {
    eng::TileMap* tm = room_tilemap(previous);
    if (!tm) eng::log_warning("[Rooms] TileMap/TileMap2 missing in %s", previous->get_name().c_str());
    auto* door = dynamic_cast<eng::Node2D*>(previous->get_node("Doors/Door"));
    if (!door) eng::log_warning("[Rooms] Doors/Door missing in %s", previous->get_name().c_str());
    // Without a map or a door nothing is carved and no height is drawn or recorded; the next room
    // simply goes 256 px further up. Negative y is up.
    if (!tm || !door) return previous->get_global_position() + eng::Vec2{0.0f, -256.0f};

    eng::Vec2i door_cell = tm->local_to_map(tm->to_local(door->get_global_position()));
    // Carving starts two rows above the door's cell and goes up. For a door at cell (10, 4) and h
    // = 3, rows 2, 1 and 0 are set: walls in columns 8 and 11, floor in columns 9 and 10.
    int exit_row = door_cell.y - 2;
    int h = int(_rng->randi_range(2, 6));
    corridor_heights_.push_back(h);
    for (int r = 0; r < h; ++r) {
        int y = exit_row - r;
        tm->set_cell(0, {door_cell.x - 2, y}, LEFT_WALL_TILE_INDEX);
        tm->set_cell(0, {door_cell.x - 1, y}, FLOOR_TILE_INDEX);
        tm->set_cell(0, {door_cell.x, y}, FLOOR_TILE_INDEX);
        tm->set_cell(0, {door_cell.x + 1, y}, RIGHT_WALL_TILE_INDEX);
    }
    // h + 1 tiles is the distance from the door's row to the topmost carved row: with h = 3, 64
    // px, or four rows.
    return previous->to_global(door->position) + eng::Vec2{0.0f, -float((h + 1) * TILE_SIZE)};
}

void Rooms::_maybe_spawn_corridor_event(eng::Node2D* previous, eng::Vec2 corridor_end) {
    if (_corridor_event_spawned) return;
    // Reached only while the floor has no event, so corridors after a placed one make no draws
    // here.
    if (_rng->randf() > CORRIDOR_EVENT_CHANCE) return;
    auto* door = dynamic_cast<eng::Node2D*>(previous->get_node("Doors/Door"));
    if (!door) {
        eng::log_warning("[Rooms] Doors/Door missing in %s", previous->get_name().c_str());
        return;
    }
    eng::Vec2 start = door->get_global_position() + eng::Vec2{0.0f, -18.0f};
    // The event stands 58% of the way along. If the corridor ends 64 px above the door, the start
    // is at -18 and the event at -18 - 46 * 0.58, about 45 px above the door.
    eng::Vec2 at = start + (corridor_end - start) * float(CORRIDOR_EVENT_AT);

    SavedData& data = SavedData::get();
    std::vector<const CorridorEventKind*> kinds;
    // An altar on floor 4 keeps altars out of floor 5 (4 >= 4) but not out of floor 6 (4 >= 5
    // fails). The other four kinds always stay, so the draw below has something to pick from.
    bool recent_ritual =
        data.recent_event_family == "ritual" && data.recent_event_floor >= data.num_floor - 1;
    for (auto& k : CORRIDOR_EVENTS)
        if (!(recent_ritual && std::string(k.kind) == "corridor_altar")) kinds.push_back(&k);
    const CorridorEventKind& kind = *kinds[_rng->randi() % kinds.size()];

    std::unique_ptr<eng::Node> node = eng::SceneRegistry::global().instance(RUN_INTERACTABLE_SCENE);
    if (auto* event = dynamic_cast<RunInteractable*>(node.get())) {
        event->set_name("CorridorEvent");
        node.release();
        // Joins the room before it is positioned, because a global position is worked out through
        // the parent.
        previous->add_child(std::unique_ptr<eng::Node>(event));
        event->set_global_position(at);
        event->setup(kind.kind, nullptr, kind.label, kind.accent);
    }
    if (std::string(kind.kind) == "corridor_altar") {
        data.recent_event_family = "ritual";
        data.recent_event_floor = data.num_floor;
    }
    _corridor_event_spawned = true;
}

void Rooms::_align_room_entrance(eng::Node2D* room, eng::Vec2 corridor_end) {
    auto* entrance = dynamic_cast<eng::Node2D*>(room->get_node("Entrance"));
    if (!entrance) eng::log_warning("[Rooms] Entrance missing in %s", room->get_name().c_str());
    eng::Vec2 sum;
    int markers = 0;
    if (entrance)
        for (auto& c : entrance->children())
            if (auto* m = dynamic_cast<eng::Node2D*>(c.get())) {
                // Adding the two offsets puts the marker in the room's own coordinates, which
                // holds as long as the entrance is neither rotated nor scaled.
                sum += entrance->position + m->position;
                ++markers;
            }
    if (markers == 0) {
        if (entrance) eng::log_warning("[Rooms] Entrance markers missing in %s", room->get_name().c_str());
        // With no marker to align by, the room's origin goes one tile above the corridor's end,
        // without snapping.
        room->set_global_position(corridor_end - eng::Vec2{0.0f, 16.0f});
        return;
    }
    // Markers at (40, 200) and (56, 200) give the anchor (48, 200). For a corridor end at (100,
    // -64) the room's origin would be (52, -264), which snaps to (48, -272), so the entrance can
    // be up to half a tile off on each axis but the tile grids line up.
    eng::Vec2 anchor = sum / float(markers);
    eng::Vec2 target = corridor_end - anchor;
    room->set_global_position({snap_to_grid(target.x), snap_to_grid(target.y)});
}

// ---------------------------------------------------------------- the development report

void Rooms::_debug_validate_all_rooms() {
    eng::log_info("[Rooms] --- VALIDATION ---");
    // Each scene is instanced outside the tree and freed when the check returns. None of this
    // draws from _rng, so the report does not change the floor. The label decides the tests: one
    // starting with "Spawn" needs a PlayerSpawnPos and counts as having entrance and door, any
    // other the reverse.
    auto check = [](const std::string& label, const char* scene) {
        std::unique_ptr<eng::Node> node = eng::SceneRegistry::global().instance(scene);
        if (!dynamic_cast<eng::Node2D*>(node.get())) {
            eng::log_error("[Rooms] %s could not be instantiated", label.c_str());
            return;
        }
        bool spawn = label.rfind("Spawn", 0) == 0;
        bool has_map = room_tilemap(node.get()) != nullptr;
        eng::Node* entrance = node->get_node("Entrance");
        bool has_entrance = spawn;
        if (!spawn && entrance)
            for (auto& c : entrance->children())
                has_entrance = has_entrance || dynamic_cast<eng::Node2D*>(c.get());
        bool has_door = spawn || node->get_node("Doors/Door") != nullptr;
        bool has_spawn_pos = !spawn || node->get_node("PlayerSpawnPos") != nullptr;
        eng::log_info("%s: %s | TileMap=%s Entrance=%s Door=%s SpawnPos=%s", label.c_str(),
                      node->get_name().c_str(), yes_no(has_map), yes_no(has_entrance), yes_no(has_door),
                      yes_no(has_spawn_pos));
    };
    for (size_t i = 0; i < SPAWN_ROOMS.size(); ++i) check("Spawn[" + std::to_string(i) + "]", SPAWN_ROOMS[i]);
    for (size_t i = 0; i < INTERMEDIATE_ROOMS.size(); ++i)
        check("Room[" + std::to_string(i) + "]", INTERMEDIATE_ROOMS[i]);
    for (size_t i = 0; i < SPECIAL_ROOMS.size(); ++i)
        check("Special[" + std::to_string(i) + "]", SPECIAL_ROOMS[i]);
    check("Treasure", TREASURE_ROOM_SCENE);
    for (size_t i = 0; i < END_ROOMS.size(); ++i) check("End[" + std::to_string(i) + "]", END_ROOMS[i]);
    eng::log_info("[Rooms] --- /VALIDATION ---");
}

}  // namespace game
