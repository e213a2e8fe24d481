/*
 * Decides whether a room gets a secret alcove, finds a side wall for it and builds it.
 * `spawn_secret_feature` drives the step: it checks the floor's mark, then draws the chance,
 * searches for a wall and rolls the kind, in that order, since all draws share one generator and
 * reordering them would change the result of a seed. `place_secret_alcove` then does the building,
 * and makes what can fail before it touches the room's tiles. The floor mark and the saved floor
 * numbers carry the outcome to later rooms and floors.
 */
#include "scenes/rooms/secrets/SecretFeature.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/tiles/TileMap.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/secrets/SecretRoom.h"
#include "scenes/rooms/secrets/SecretVaultWall.h"
#include "scenes/rooms/variety/LoreScroll.h"
#include "scenes/rooms/variety/RoomVariety.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "src/services/SavedData.h"

namespace game {

using namespace secrets;

namespace {

constexpr eng::Vec2i LEFT{-1, 0}, RIGHT{1, 0};

// The marker of the content in an alcove; a scene without the behaviour is served by its
// "GuardianMarker" or "ContentMarker".
eng::Node2D* content_marker(eng::Node2D& alcove, const SecretKindRow& row) {
    // A `SecretRoom`'s answer is final: when it has no marker for the kind, the null is returned
    // and the names below are not tried.
    if (auto* room = dynamic_cast<SecretRoom*>(&alcove)) return room->get_content_marker_for(std::string(row.kind));
    const char* name = row.content == SecretContent::Guardian ? "GuardianMarker" : "ContentMarker";
    return dynamic_cast<eng::Node2D*>(alcove.get_node(name));
}

// The content at its marker; null for none. A guardian is the room's child, the rest the alcove's.
eng::Node* spawn_content(RoomVariety& variety, eng::Node2D& alcove, const SecretKindRow& row, int theme) {
    eng::Node2D* marker = content_marker(alcove, row);
    if (!marker) {
        eng::log_warning("%s", MISSING_MARKER_WARNING);
        return nullptr;
    }
    // Relative to the alcove, which suits content added as its child; the guardian's case has to
    // convert it.
    const eng::Vec2 spot = marker->position;
    switch (row.content) {
        case SecretContent::Event: {
            auto* event = alcove.add_child_new<RunInteractable>();
            event->position = spot;
            event->setup(std::string(row.kind), &variety, row.event_label, row.event_color);
            return event;
        }
        case SecretContent::Scroll: {
            auto* scroll = alcove.add_child_new<LoreScroll>();
            scroll->position = spot;
            return scroll;
        }
        case SecretContent::Mimic: {
            eng::SceneTree* tree = variety.get_tree();
            std::unique_ptr<eng::Node> scene = tree ? tree->registry().instance(LootChest::SCENE_PATH) : nullptr;
            auto* chest = dynamic_cast<eng::Node2D*>(scene.get());
            if (!chest) return nullptr;
            // Set before the chest joins the alcove, so the mark is already there when the chest
            // enters the tree.
            chest->set_meta(LootChest::FORCE_MIMIC, true);
            chest->position = spot;
            return alcove.add_child(std::move(scene));
        }
        case SecretContent::Guardian: {
            DungeonRoom* room = variety.room();
            if (!room) return nullptr;
            // The guardian hangs under the room, so its spot is passed in global coordinates. That
            // needs the alcove already placed and mirrored. `theme` indexes a table of five names
            // and must be 0..4.
            return room->spawn_secret_guardian_hidden_at(alcove.to_global(spot), GUARDIAN_NAMES[size_t(theme)]);
        }
    }
    return nullptr;
}

// Opens the doorway in every tile map of the room; returns the main map's tiles of the three
// wall cells from the top of the opening down.
std::vector<int> erase_secret_doorway(DungeonRoom& room, eng::TileMap* main, const SecretWallLine& line) {
    std::array<eng::Vec2i, 3> cells = line.wall;
    // A left wall lists its cells from the bottom up, a right wall from the top down; sorting by y
    // gives the vault wall one order for both.
    std::sort(cells.begin(), cells.end(), [](eng::Vec2i a, eng::Vec2i b) { return a.y < b.y; });
    std::vector<int> kept;
    // Read before the loop below erases these cells; -1 stands for each cell when there is no main
    // map.
    for (eng::Vec2i c : cells) kept.push_back(main ? main->get_cell_source_id(0, c) : -1);
    // Looks at the room's direct children only, so the alcove's own tile map, one level deeper,
    // keeps its tiles.
    for (auto& child : room.children()) {
        auto* map = dynamic_cast<eng::TileMap*>(child.get());
        if (!map) continue;
        for (eng::Vec2i c : line.wall) {
            map->erase_cell(0, c);
            // The main map loses just the three wall cells. Other maps also lose the cells one
            // step outside and one step inside, so for a right wall at x = 11 they are cleared at
            // x = 10 to 12.
            if (map == main) continue;
            map->erase_cell(0, c + line.outward);
            map->erase_cell(0, c - line.outward);
        }
    }
    return kept;
}

}  // namespace

bool secret_wall_line(const RoomVariety& variety, eng::Vec2i cell, eng::Vec2i outward, SecretWallLine& out) {
    if (outward != LEFT && outward != RIGHT) return false;
    const int d = variety._wall_distance(cell, outward);
    if (d == 0) return false;
    const eng::Vec2i w = cell + outward * d;
    // For cell (10, 5) going right with distance 1, w is (11, 5) and the wall is (11, 4), (11, 5),
    // (11, 6). Going left, p points up and the list runs from the bottom.
    const eng::Vec2i p = outward == RIGHT ? eng::Vec2i{0, 1} : eng::Vec2i{0, -1};
    const std::array<eng::Vec2i, 3> wall = {w - p, w, w + p};
    for (eng::Vec2i c : wall)
        if (!variety._is_wall(c) || !variety._walkable(c - outward)) return false;
    // The alcove must lie where the room has no tile.
    eng::TileMap* map = variety.tilemap();
    if (!map) return false;
    // With w at (11, 5) and a right wall this tests x 12 to 14 and y 3 to 7, fifteen cells in all.
    for (int depth = 1; depth <= ALCOVE_DEPTH_CELLS; ++depth)
        for (int row = -ALCOVE_HALF_ROWS; row <= ALCOVE_HALF_ROWS; ++row)
            if (map->get_cell_source_id(0, w + outward * depth + eng::Vec2i{0, row}) >= 0) return false;
    // Written on success only; a failed test leaves the caller's `out` as it was.
    out = {cell, outward, wall};
    return true;
}

bool find_secret_wall(RoomVariety& variety, SecretWallLine& out) {
    for (int attempt = 0; attempt < WALL_SEARCH_TRIES; ++attempt) {
        eng::Vec2i cell;
        // No candidates left ends the search early. A cell that faces up or down still uses up one
        // of the tries.
        if (!variety._take_edge_candidate(cell)) return false;
        const eng::Vec2i outward = variety._edge_outward_direction(cell);
        if (outward != LEFT && outward != RIGHT) continue;
        if (secret_wall_line(variety, cell, outward, out)) return true;
    }
    return false;
}

bool ritual_is_recent(const SavedData& data) {
    // On floor 5 a ritual recorded on floor 4 or 5 counts, one on floor 3 does not. Widening keeps
    // the subtraction from overflowing.
    return data.recent_event_family == RITUAL_FAMILY && int64_t(data.recent_event_floor) >= int64_t(data.num_floor) - 1;
}

const SecretKindRow& roll_secret_kind(eng::Pcg32& rng, bool recent_ritual) {
    int r = int(rng.next_u32() % 100u);
    // The second draw gives 44..99. This drops the shrines (0..38) and also the first part of
    // `treasure_choice` (39..43), which keeps 44..57.
    if (recent_ritual && r < RITUAL_REROLL_BELOW) r = RITUAL_REROLL_BELOW + int(rng.next_u32() % 56u);
    return secret_kind_for_roll(r);
}

void spawn_secret_feature(RoomVariety& variety) {
    DungeonRoom* room = variety.room();
    if (!room) return;
    eng::Node* floor_root = room->get_parent();
    // Tested before the first draw, so a floor that already has its alcove takes nothing from the
    // generator here.
    if (floor_root && floor_root->get_meta(FLOOR_MARK, false).to_bool()) return;

    SavedData& data = SavedData::get();
    const int theme = variety.theme_index();
    if (variety.rng.randf() > secret_chance(theme, data.num_floor, data.last_secret_floor)) return;

    SecretWallLine line;
    if (!find_secret_wall(variety, line)) return;
    place_secret_alcove(variety, line, roll_secret_kind(variety.rng, ritual_is_recent(data)));
}

bool place_secret_alcove(RoomVariety& variety, const SecretWallLine& line, const SecretKindRow& row) {
    DungeonRoom* room = variety.room();
    if (!room) return false;
    eng::Node* floor_root = room->get_parent();
    SavedData& data = SavedData::get();
    const int theme = variety.theme_index();
    // The guardian's row has an empty name, so its name comes from the theme table.
    const std::string secret_name = row.content == SecretContent::Guardian ? GUARDIAN_NAMES[size_t(theme)]
                                                                           : row.secret_name;

    // The front centre: the middle wall cell's centre.
    const eng::Vec2 front = variety._cell_to_room(line.wall[1]);
    eng::SceneTree* tree = variety.get_tree();
    const char* scene = row.content == SecretContent::Guardian ? GUARDIAN_ROOM_SCENE : SECRET_ROOM_SCENE;
    std::unique_ptr<eng::Node> made = tree ? tree->registry().instance(scene) : nullptr;
    auto* alcove_2d = dynamic_cast<eng::Node2D*>(made.get());
    // Also covers a missing tree or an unknown scene, as the cast of a null pointer is null.
    if (!alcove_2d) return false;
    alcove_2d->set_name(ALCOVE_NAME);
    alcove_2d->position = front;
    alcove_2d->rotation = 0.0f;
    // The scene opens toward +x, so a left wall flips it: a prop at x = 24 then stands 24 px left
    // of the front.
    alcove_2d->scale = {line.outward == RIGHT ? 1.0f : -1.0f, 1.0f};
    // Hidden and disabled before it joins the room, so the alcove neither shows nor runs while the
    // wall seals it.
    alcove_2d->hide();
    alcove_2d->set_process_mode(eng::ProcessMode::Disabled);
    // The cast above has proved the type, and `add_child` takes over ownership.
    auto* alcove = static_cast<eng::Node2D*>(room->add_child(std::move(made)));
    if (auto* secret_room = dynamic_cast<SecretRoom*>(alcove))
        secret_room->configure(std::string(row.kind), ALCOVE_FLOOR_COLORS[size_t(theme)], row.accent);

    // Made before the doorway is opened, so a failure only has the alcove to remove and leaves
    // tiles and marks untouched.
    eng::Node* content = spawn_content(variety, *alcove, row, theme);
    if (!content) {
        alcove->queue_free();
        return false;
    }

    eng::TileMap* main = variety.tilemap();
    const std::vector<int> doorway = erase_secret_doorway(*room, main, line);

    auto* wall = room->add_child_new<SecretVaultWall>(WALL_NAME);
    wall->position = front;
    const std::string_view entrance = ENTRANCE_KINDS[variety.rng.next_u32() % ENTRANCE_KINDS.size()];
    wall->setup(WALL_SIZE, alcove, secret_name, std::string(entrance));
    if (main) wall->set_doorway_tiles(main->get_tile_set_shared(), main->modulate, doorway);
    // Content outside the alcove, such as the guardian, is not revealed along with it, so the wall
    // is given it separately.
    if (content->get_parent() != alcove) wall->add_reveal_node(content);

    // Marks are set last, once nothing can fail any more.
    if (floor_root) floor_root->set_meta(FLOOR_MARK, true);
    data.last_secret_floor = data.num_floor;
    // `ritual_is_recent` reads these two fields, so a shrine on floor 5 keeps shrines off floor 6.
    if (is_shrine(row.kind)) {
        data.recent_event_family = RITUAL_FAMILY;
        data.recent_event_floor = data.num_floor;
    }
    return true;
}

}  // namespace game
