// Arena rooms: the generated layout, the overlay patterns and the breakable cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/tiles/TileMap.h"
#include "scenes/rooms/LargeRoom.h"
#include "scenes/rooms/RoomScenes.h"
#include "scenes/rooms/variety/BreakableProp.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;
using eng::Vec2i;

namespace {

// The game's own tile set, as the room maps name it.
std::shared_ptr<const eng::TileSet> game_tiles() {
    // Yields a null tile set when the room map cannot be loaded. The set is shared, so it outlives
    // the local map handle.
    auto map = load_room_map("scenes/rooms/Room0");
    return map ? map->tile_set : nullptr;
}

// Builds rooms by hand and lets them set themselves up on entering the scene. A test therefore has
// to put maps, variant and any authored cells in place before add_child, and read the results
// after it.
class LargeRoomTest : public ::testing::Test {
protected:
    // An arena with an empty main map (and an overlay when asked), added to the scene.
    LargeRoom* add_arena(int width, int height, int variant, bool overlay = true) {
        // The size, the variant and the child maps are all set before the room is handed to the
        // scene, because the layout is written during that hand-over. The scene then owns the
        // room; the returned pointer is just a view and is dead once the room has been freed.
        auto room = std::make_unique<LargeRoom>("Arena");
        room->room_width_cells = width;
        room->room_height_cells = height;
        room->arena_variant = variant;
        room->decorate_room = false;
        room->add_child_new<eng::TileMap>("TileMap")->set_tile_set(game_tiles());
        if (overlay) room->add_child_new<eng::TileMap>("TileMap2")->set_tile_set(game_tiles());
        return static_cast<LargeRoom*>(w.game_scene->add_child(std::move(room)));
    }
    // Null when the node is missing or is not a TileMap, so callers use it for maps they know they
    // added.
    static eng::TileMap* map(LargeRoom* r, const char* name = "TileMap") {
        return dynamic_cast<eng::TileMap*>(r->get_node(name));
    }
    // A missing cover group gives an empty list, the same as a group without children. A child of
    // another type stays in the list as a null entry, so it still counts towards the size and has
    // to be checked before use.
    static std::vector<BreakableProp*> covers(LargeRoom* r) {
        std::vector<BreakableProp*> out;
        if (eng::Node* g = r->get_node(LargeRoom::COVER_GROUP))
            for (auto& c : g->children()) out.push_back(dynamic_cast<BreakableProp*>(c.get()));
        return out;
    }

    qvtest::RoomTestWorld w;
};

TEST_F(LargeRoomTest, TheArenaTakesItsSizeAndOpensTwoCellsTopAndBottom) {
    struct Case {
        int width, height;
        int used_w, used_h;
        int left_frame, opening, right_frame;  // columns: tile 13, first floor cell, tile 12
    };
    // The first row asks for 10 x 5 and gets 15 x 11, the smallest arena; the others keep their
    // size. The opening starts at width / 2 - 1 with integer division: 15 gives 6, 16 gives 7, 23
    // gives 10. The frames stand one column before it and two after.
    const Case cases[] = {
        {10, 5, 15, 11, 5, 6, 8},
        {16, 11, 16, 11, 6, 7, 9},
        {23, 15, 23, 15, 9, 10, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        LargeRoom* r = add_arena(c.width, c.height, 0);
        eng::TileMap* m = map(r);
        EXPECT_EQ(m->get_used_rect(), eng::Rect2i({0, 0}, {c.used_w, c.used_h}));
        const int last_x = c.used_w - 1, last_y = c.used_h - 1;
        EXPECT_EQ(m->get_cell_source_id(0, {0, 0}), 7);
        EXPECT_EQ(m->get_cell_source_id(0, {last_x, 0}), 8);
        EXPECT_EQ(m->get_cell_source_id(0, {0, last_y}), 4);
        EXPECT_EQ(m->get_cell_source_id(0, {last_x, last_y}), 3);
        EXPECT_EQ(m->get_cell_source_id(0, {0, 3}), 6);
        EXPECT_EQ(m->get_cell_source_id(0, {last_x, 3}), 5);
        // Top and bottom rows share the same columns for the opening and its frames; just the
        // plain wall tile differs, 1 above and 2 below.
        for (int y : {0, last_y}) {
            EXPECT_EQ(m->get_cell_source_id(0, {c.left_frame, y}), 13);
            EXPECT_EQ(m->get_cell_source_id(0, {c.opening, y}), 14);
            EXPECT_EQ(m->get_cell_source_id(0, {c.opening + 1, y}), 14);
            EXPECT_EQ(m->get_cell_source_id(0, {c.right_frame, y}), 12);
            EXPECT_EQ(m->get_cell_source_id(0, {1, y}), y == 0 ? 1 : 2);
        }
        // One row inside the wall, the frame's column is ordinary floor again, so the frame is a
        // single cell deep.
        EXPECT_EQ(m->get_cell_source_id(0, {c.left_frame, 1}), 14);
        // The room's area is the arena it wrote.
        EXPECT_EQ(r->authored_tile_rect(), m->get_used_rect());
        // Each arena is released and the world stepped before the next case, so rooms of different
        // sizes do not gather in the shared scene.
        r->queue_free();
        w.step();
    }
}

TEST_F(LargeRoomTest, EachVariantDrawsItsOverlayPattern) {
    // Variants outside the patterns, here 6 and -1, leave the overlay empty just as variant 0
    // does; they are not clamped to a neighbouring pattern. The counts belong to a 23 x 15 arena
    // and can change with the size.
    const std::pair<int, size_t> cases[] = {{0, 0}, {1, 4}, {2, 10}, {3, 8}, {4, 9}, {5, 10}, {6, 0}, {-1, 0}};
    // Variants 2 and 5 must draw the same cells, not merely the same number. Int pairs are used
    // because std::set needs an ordering, and the set makes the drawing order irrelevant.
    std::set<std::pair<int, int>> second, fifth;
    for (auto [variant, count] : cases) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        LargeRoom* r = add_arena(23, 15, variant);
        std::vector<Vec2i> cells = map(r, "TileMap2")->get_used_cells(0);
        EXPECT_EQ(cells.size(), count);
        for (Vec2i c : cells) {
            EXPECT_EQ(map(r, "TileMap2")->get_cell_source_id(0, c), LargeRoom::OVERLAY_BLOCK_TILE_INDEX);
            // Both maps use the same cell coordinates, so an overlay block is checked against the
            // main map's cell beneath it; 14 is the floor tile.
            EXPECT_EQ(map(r)->get_cell_source_id(0, c), 14) << "on floor";
            if (variant == 2) second.insert({c.x, c.y});
            if (variant == 5) fifth.insert({c.x, c.y});
        }
        r->queue_free();
        w.step();
    }
    EXPECT_EQ(second, fifth);
    // The odd columns of the middle row fall on the even ones when c is even (25 wide: c = 12).
    EXPECT_EQ(arena_overlay_cells(1, 12, 7), (std::vector<Vec2i>{{10, 7}, {12, 7}, {14, 7}}));
}

TEST_F(LargeRoomTest, AnAuthoredMapKeepsItsCellsAndOverlay) {
    auto room = std::make_unique<LargeRoom>("Arena");
    room->decorate_room = false;
    // Variant 2 would draw ten overlay cells in a generated arena, so a surviving single cell
    // shows that the pattern was not applied.
    room->arena_variant = 2;
    auto* main = room->add_child_new<eng::TileMap>("TileMap");
    main->set_tile_set(game_tiles());
    // Both ranges are inclusive, giving 15 x 11 cells from (-7, -5) to (7, 5). The map starts at
    // negative coordinates, unlike a generated arena, which starts at (0, 0).
    for (int y = -5; y <= 5; ++y)
        for (int x = -7; x <= 7; ++x) main->set_cell(0, {x, y}, (std::abs(x) == 7 || std::abs(y) == 5) ? 1 : 14);
    auto* overlay = room->add_child_new<eng::TileMap>("TileMap2");
    overlay->set_tile_set(game_tiles());
    overlay->set_cell(0, {3, 3}, 10);
    // Moving the room passes on ownership without moving its nodes, so the raw map pointers remain
    // usable below.
    w.game_scene->add_child(std::move(room));
    EXPECT_EQ(main->get_used_rect(), eng::Rect2i({-7, -5}, {15, 11}));
    EXPECT_EQ(overlay->get_used_cells(0), std::vector<Vec2i>{Vec2i(3, 3)});
}

TEST_F(LargeRoomTest, CoverFollowsTheLayoutAndTheVariant) {
    struct Case {
        int variant;
        int layout;
        const char* kinds[4];
    };
    // For cover, variants beyond the layouts go to the nearest one: 7 uses layout 5 and -1 uses
    // layout 0. This differs from the overlay, which draws nothing for such values. The fourth
    // prop is the one whose kind changes, to an explosive in layouts 1 and 5.
    const Case cases[] = {
        {0, 0, {"barrel", "crate", "barrel", "crate"}},
        {1, 1, {"barrel", "crate", "barrel", "explosive"}},
        {4, 4, {"barrel", "crate", "barrel", "crate"}},
        {7, 5, {"barrel", "crate", "barrel", "explosive"}},
        {-1, 0, {"barrel", "crate", "barrel", "crate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant));
        LargeRoom* r = add_arena(23, 15, c.variant);
        auto props = covers(r);
        ASSERT_EQ(props.size(), 4u);
        // Centre of a 23 x 15 arena by integer division; the layout entries are cell offsets from
        // it.
        const Vec2i centre{11, 7};
        for (int k = 0; k < 4; ++k) {
            BreakableProp* p = props[size_t(k)];
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->get_name(), "ArenaCover" + std::to_string(k));
            EXPECT_EQ(p->prop_kind(), c.kinds[k]);
            Vec2i cell = centre + ARENA_COVER_LAYOUTS[size_t(c.layout)][size_t(k)];
            // Cells are 16 px wide and a prop sits in the middle of its cell: cell (11, 7) would
            // give (184, 120).
            EXPECT_EQ(p->position, Vec2(cell.x * 16 + 8.0f, cell.y * 16 + 8.0f));
            // The enemy spawn search keeps away from nodes carrying this mark, so without it
            // enemies could appear inside cover.
            EXPECT_TRUE(p->get_meta("room_floor_reserved", false).to_bool());
        }
        r->queue_free();
        w.step();
    }
}

TEST_F(LargeRoomTest, CoverSkipsWallsAndKeepsTheNumbersOfTheOthers) {
    // An authored 11 x 9 map centred on (5, 4): layout 0 puts the cover at (1, 2), (9, 6), (1, 6)
    // and (9, 2); walls stand at the second and the fourth.
    auto room = std::make_unique<LargeRoom>("Arena");
    room->decorate_room = false;
    auto* main = room->add_child_new<eng::TileMap>("TileMap");
    main->set_tile_set(game_tiles());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) main->set_cell(0, {x, y}, (x == 0 || x == 10 || y == 0 || y == 8) ? 1 : 14);
    // The two blocked cells hold different wall tiles, 1 and 5, so skipping does not hang on a
    // single id. A skipped prop leaves a gap in the numbering: the third layout entry is still
    // ArenaCover2.
    main->set_cell(0, {9, 6}, 1);
    main->set_cell(0, {9, 2}, 5);
    auto* r = static_cast<LargeRoom*>(w.game_scene->add_child(std::move(room)));
    std::vector<std::string> names;
    for (BreakableProp* p : covers(r)) names.push_back(p->get_name());
    EXPECT_EQ(names, (std::vector<std::string>{"ArenaCover0", "ArenaCover2"}));
}

TEST_F(LargeRoomTest, NoCoverBesideAnExistingGroupOrWithoutAMap) {
    auto room = std::make_unique<LargeRoom>("Arena");
    room->decorate_room = false;
    room->add_child_new<eng::TileMap>("TileMap")->set_tile_set(game_tiles());
    // A plain node under the group's name is enough to suppress the cover, even though it is
    // empty; the room adds nothing to it.
    room->add_child_new<eng::Node2D>(LargeRoom::COVER_GROUP);
    auto* r = static_cast<LargeRoom*>(w.game_scene->add_child(std::move(room)));
    EXPECT_TRUE(covers(r).empty());
    EXPECT_TRUE(map(r)->get_used_rect().has_area()) << "the layout is still written";

    // Without a TileMap the room does not even create an empty cover group.
    auto bare = std::make_unique<LargeRoom>("Bare");
    bare->decorate_room = false;
    auto* b = static_cast<LargeRoom*>(w.game_scene->add_child(std::move(bare)));
    EXPECT_EQ(b->get_node(LargeRoom::COVER_GROUP), nullptr);
}

TEST_F(LargeRoomTest, ArenaScenesReadTheirSettings) {
    struct Case {
        const char* scene;
        int width, height, variant;
        size_t overlay;
        bool explosive;
    };
    // A zero in the overlay column means that size and overlay are not compared for that scene;
    // variant and cover are checked in all four rows.
    const Case cases[] = {
        {"scenes/rooms/LargeRoom0", 23, 15, 0, 0, false},
        {"scenes/rooms/LargeRoom1", 23, 15, 1, 0, true},
        {"scenes/rooms/LargeRoom2", 25, 15, 4, 9, false},
        {"scenes/rooms/LargeRoom3", 23, 17, 3, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        auto node = eng::SceneRegistry::global().instance(c.scene);
        // Taken before the node is moved into the scene; it stays valid because the object itself
        // does not move.
        auto* r = dynamic_cast<LargeRoom*>(node.get());
        ASSERT_NE(r, nullptr);
        // Read before the room enters the scene: the variant must already be in its field at that
        // point, as the layout depends on it during set-up.
        EXPECT_FALSE(r->has_meta("arena_variant")) << "a setting, not metadata";
        EXPECT_EQ(r->arena_variant, c.variant);
        w.game_scene->add_child(std::move(node));
        if (c.overlay) {
            EXPECT_EQ(map(r)->get_used_rect(), eng::Rect2i({0, 0}, {c.width, c.height}));
            EXPECT_EQ(map(r, "TileMap2")->get_used_cells(0).size(), c.overlay);
        }
        auto props = covers(r);
        ASSERT_EQ(props.size(), 4u);
        // Index 3 is the fourth prop, the one whose kind depends on the variant.
        EXPECT_EQ(props[3]->prop_kind() == "explosive", c.explosive);
        r->queue_free();
        w.step();
    }
}

}  // namespace
