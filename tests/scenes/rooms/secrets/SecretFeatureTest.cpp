// The secret step of a room's variety: its chance, the wall search, the kind roll, and the
// alcove it places behind a side wall (the content, the doorway it opens, the vault wall, the
// floor's marks), on rooms drawn as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/rooms/secrets/SecretAlcoveScenes.h"
#include "scenes/rooms/secrets/SecretFeature.h"
#include "scenes/rooms/secrets/SecretRoom.h"
#include "scenes/rooms/secrets/SecretTables.h"
#include "scenes/rooms/secrets/SecretVaultWall.h"
#include "scenes/rooms/variety/LoreScroll.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "tests/scenes/rooms/secrets/SecretTestSupport.h"
#include "tests/support/SeedSearch.h"

using namespace game;
using namespace game::secrets;
using eng::Vec2;
using eng::Vec2i;

namespace {

using qvtest::seed_where;

// Keeps the world and a plain pointer to the room built last. The tree owns that room, so `room_`
// must not be used after a queued deletion has run. The helpers either drive the whole step
// through `spawn_secret_feature`, or go straight to placement with `place`.
class SecretFeatureTest : public ::testing::Test {
protected:
    // Replaces `room_`, so the lookup helpers below refer to the newest room from here on.
    RoomVariety* room_variety(std::unique_ptr<qvtest::SecretTextRoom> room) {
        room_ = w.add(std::move(room));
        return qvtest::SecretRoomWorld::variety(room_);
    }
    // Looked up by name at each call, so it gives null before placement and after the node is
    // gone.
    eng::Node2D* alcove() const { return dynamic_cast<eng::Node2D*>(room_->get_node(ALCOVE_NAME)); }
    SecretVaultWall* wall() const { return dynamic_cast<SecretVaultWall*>(room_->get_node(WALL_NAME)); }
    eng::TileMap* main_map() const { return dynamic_cast<eng::TileMap*>(room_->get_node("TileMap")); }
    // The variety's generator set so that the step's chance draw is at most `chance`, or above it.
    static void seed_chance(RoomVariety& v, bool passes, double chance = 0.92) {
        // Comparing with `passes` lets one search serve both outcomes. Only the first draw is
        // pinned; the cells and the kind drawn later follow from whatever seed was found, so tests
        // that use this cannot count on a certain kind. Nothing may draw from the generator
        // between this call and the step.
        v.rng.set_seed(seed_where([&](eng::Pcg32& g) { return (g.randf() <= chance) == passes; }));
    }
    // A 9 x 9 box (or `rows`) with the alcove of `kind` behind its right (or left) wall, at row 4.
    bool place(const char* kind, bool right = true, std::vector<std::string> rows = qvtest::secret_box(9, 9),
               bool overlay = false) {
        RoomVariety* v = room_variety(qvtest::secret_text_room(rows, overlay));
        SecretWallLine line;
        // Both start cells lie three columns from their wall: 8 - 5 on the right and 3 - 0 on the
        // left.
        if (!secret_wall_line(*v, right ? Vec2i{5, 4} : Vec2i{3, 4}, right ? Vec2i{1, 0} : Vec2i{-1, 0}, line)) {
            ADD_FAILURE() << "no wall line";
            return false;
        }
        // Skips the chance, the search and the kind roll. `kind` must name a row of the table,
        // because the pointer is dereferenced unchecked.
        return place_secret_alcove(*v, line, *secret_kind_row(kind));
    }

    qvtest::SecretRoomWorld w;
    qvtest::SecretTextRoom* room_ = nullptr;
};

// ---------------------------------------------------------------- chance and kind

TEST(SecretTables, ChanceByThemeAndTheFloorsSinceTheLastAlcove) {
    struct Case {
        int theme, num_floor, last;
        double chance;
    };
    // A last floor of -99 stands for no alcove so far. Otherwise the distance decides: 0 or 1
    // floors since the last alcove lowers the chance, to 0.58 for themes 0 and 1 and to 0.64 for
    // themes 2 and 3, and a distance of 2 restores 0.92.
    const Case cases[] = {
        {0, 1, -99, 0.92}, {4, 13, -99, 0.92},  // no alcove yet this run
        {0, 5, 5, 0.58},   {1, 6, 5, 0.58},     // the floor of the last alcove and the one after
        {0, 7, 5, 0.92},   {2, 7, 7, 0.64},  {3, 8, 7, 0.64}, {4, 9, 7, 0.92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << " floor " << c.num_floor << " last " << c.last);
        EXPECT_DOUBLE_EQ(secret_chance(c.theme, c.num_floor, c.last), c.chance);
    }
}

TEST(SecretTables, RollBandsNameTheKinds) {
    // The first and last roll of each band. The bands meet without a gap and cover 0 to 99, so
    // shifting a boundary by one breaks an entry here; blood shrine, for example, holds the 16
    // rolls 0 to 15.
    const std::pair<int, const char*> edges[] = {
        {0, "blood_shrine"},    {15, "blood_shrine"},    {16, "fortune_shrine"}, {29, "fortune_shrine"},
        {30, "chaos_shrine"},   {38, "chaos_shrine"},    {39, "treasure_choice"}, {57, "treasure_choice"},
        {58, "lore"},           {71, "lore"},            {72, "mimic"},           {79, "mimic"},
        {80, "guardian"},       {99, "guardian"},
    };
    for (auto [roll, kind] : edges) EXPECT_EQ(secret_kind_for_roll(roll).kind, kind) << roll;
}

TEST(SecretTables, ARecentRitualKeepsShrinesAway) {
    qvtest::RoomTestWorld w;
    SavedData& data = w.sd();
    data.num_floor = 6;
    struct Case {
        const char* family;
        int floor;
        bool recent;
    };
    // With the current floor at 6, a ritual counts as recent on floor 6 or 5 and no longer on
    // floor 4. Another family never counts, however near its floor is.
    for (const Case& c : {Case{"ritual", 6, true}, Case{"ritual", 5, true}, Case{"ritual", 4, false},
                          Case{"", 6, false}, Case{"altar", 6, false}}) {
        data.recent_event_family = c.family;
        data.recent_event_floor = c.floor;
        EXPECT_EQ(ritual_is_recent(data), c.recent) << c.family << " " << c.floor;
    }

    // A first roll of 10 (a blood shrine) is drawn again from 44..99: 44 + 30 = 74 is a mimic.
    auto rolls = [](uint32_t first, uint32_t second) {
        // The second draw is taken modulo 56 because 44 to 99 holds 56 values. The `&&` matters
        // too: the second number is drawn straight after the first, in the same order in which the
        // roll consumes them.
        return seed_where([&](eng::Pcg32& g) { return g.next_u32() % 100 == first && g.next_u32() % 56 == second; });
    };
    eng::Pcg32 rng(rolls(10, 30));
    EXPECT_EQ(roll_secret_kind(rng, true).kind, "mimic");
    rng.set_seed(rolls(10, 30));
    // The same seed without a recent ritual uses the first number alone, so 10 stays a blood
    // shrine.
    EXPECT_EQ(roll_secret_kind(rng, false).kind, "blood_shrine");
    // A roll of 44 or more stands, with or without a ritual.
    rng.set_seed(rolls(50, 0));
    EXPECT_EQ(roll_secret_kind(rng, true).kind, "treasure_choice");
}

// ---------------------------------------------------------------- the wall search

TEST_F(SecretFeatureTest, EachWallCellNeedsWallFloorBehindItAndNoRoomTileBeyond) {
    // A 9 x 9 box; the line of cell (5, 4) toward the right is (8, 3), (8, 4), (8, 5).
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        bool line;
    };
    // Rows are indexed as `r[y][x]` and a drawn row ends at x 8. Appending two blanks and a tile
    // therefore puts the tile at x 11, three cells beyond the wall, and three blanks put it at x
    // 12. The last four cases mark the edge of the space that must be empty: a tile three cells
    // out or two rows up blocks the line, while one four cells out or three rows up does not.
    const std::vector<Case> cases = {
        {"the box as drawn", [](auto&) {}, true},
        {"the upper cell open", [](auto& r) { r[3][8] = '.'; }, false},
        {"the lower cell empty", [](auto& r) { r[5][8] = ' '; }, false},
        {"a wall before the upper cell", [](auto& r) { r[3][7] = '#'; }, false},
        {"a wall before the lower cell", [](auto& r) { r[5][7] = '#'; }, false},
        {"a room tile behind the wall", [](auto& r) { r[4] += "  ."; }, false},
        {"a room tile two rows up, three out", [](auto& r) { r[2] += "  #"; }, false},
        {"a room tile three rows up", [](auto& r) { r[1] += "  #"; }, true},
        {"a room tile four cells out", [](auto& r) { r[4] += "   #"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = qvtest::secret_box(9, 9);
        c.edit(rows);
        RoomVariety* v = room_variety(qvtest::secret_text_room(rows));
        SecretWallLine line;
        ASSERT_EQ(secret_wall_line(*v, {5, 4}, {1, 0}, line), c.line);
        // The line is read only on success; a refused search promises nothing about its contents.
        if (c.line) EXPECT_EQ(line.wall, (std::array<Vec2i, 3>{{{8, 3}, {8, 4}, {8, 5}}}));
        room_->queue_free();
    }
    // Toward the left the line runs upward: w - p is the cell below.
    RoomVariety* v = room_variety(qvtest::secret_text_room(qvtest::secret_box(9, 9)));
    SecretWallLine line;
    ASSERT_TRUE(secret_wall_line(*v, {3, 4}, {-1, 0}, line));
    // The side step p turns with the direction, (0, 1) toward the right and (0, -1) toward the
    // left, so the first cell here is the lowest. Code that needs top to bottom cannot rely on the
    // array order.
    EXPECT_EQ(line.wall, (std::array<Vec2i, 3>{{{0, 5}, {0, 4}, {0, 3}}}));
    EXPECT_FALSE(secret_wall_line(*v, {4, 2}, {0, -1}, line)) << "an upper wall is never a line";
}

TEST_F(SecretFeatureTest, ARoomWithWallsOnlyAboveAndBelowNeverHoldsAnAlcoveAndSpendsSixteenCells) {
    // Sixty cells wide, open at both ends: every candidate has a wall above or below.
    std::vector<std::string> rows(7, " " + std::string(60, '.') + " ");
    // The blank at either end leaves the side columns without wall tiles, so no line can be found
    // however the cells are picked.
    rows.front() = rows.back() = " " + std::string(60, '#') + " ";
    RoomVariety* v = room_variety(qvtest::secret_text_room(rows));
    // There must be more candidates than tries; otherwise the search could stop for lack of cells
    // and the count below would not show its limit.
    ASSERT_GT(v->candidate_cells().size(), 16u);
    seed_chance(*v, true);
    spawn_secret_feature(*v);
    EXPECT_EQ(alcove(), nullptr);
    EXPECT_EQ(v->used_cells().size(), 16u) << "every try keeps its cell";
    EXPECT_FALSE(w.floor_root->get_meta(FLOOR_MARK, false).to_bool());
    // A search that fails leaves both records untouched: the floor's mark and the saved number of
    // the last alcove's floor.
    EXPECT_EQ(w.sd().last_secret_floor, -99);
}

TEST_F(SecretFeatureTest, TheAlcoveMirrorsOnALeftWall) {
    // One side walled, the other open (no tile): the alcove stands in the walled side.
    struct Case {
        const char* what;
        bool right;
    };
    for (const Case& c : {Case{"right wall", true}, Case{"left wall", false}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = qvtest::secret_box(9, 9);
        // Blanks the side column opposite the wanted wall, corners excepted, so a search that
        // succeeds can only have used the other side.
        for (size_t y = 1; y + 1 < rows.size(); ++y) rows[y][c.right ? 0 : 8] = ' ';
        RoomVariety* v = room_variety(qvtest::secret_text_room(rows));
        // The floor and the saved data outlive the room. Without these resets the second case
        // would find the floor already marked, and its chance would be lower than the one the seed
        // was picked for.
        w.floor_root->remove_meta(FLOOR_MARK);
        w.sd().last_secret_floor = -99;
        seed_chance(*v, true);
        spawn_secret_feature(*v);
        eng::Node2D* a = alcove();
        ASSERT_NE(a, nullptr);
        // The left version is a mirror image, made with a negative x scale and no rotation, so
        // whatever hangs below the alcove flips along with it.
        EXPECT_EQ(a->scale, Vec2(c.right ? 1.0f : -1.0f, 1.0f));
        // The alcove's origin is the centre of the middle wall cell: 8 * 16 + 8 = 136 on the right
        // and 8 for column 0 on the left.
        EXPECT_FLOAT_EQ(a->position.x, c.right ? 8 * 16 + 8 : 8);
        EXPECT_FLOAT_EQ(a->rotation, 0.0f);
        EXPECT_EQ(wall()->position, a->position);
        // Its markers lie mirrored with it: inside the wall, toward the outside of the room.
        for (const char* name : {"ShrineMarker", "GuardianMarker"})
            if (auto* m = dynamic_cast<eng::Node2D*>(a->get_node(name))) {
                // The kind is left to the roll here, and the markers present may differ with it,
                // so a missing one is passed over.
                const float x = m->get_global_position().x;
                EXPECT_TRUE(c.right ? x > 8 * 16 + 8 : x < 8) << name << " " << x;
            }
        room_->queue_free();
        // Queued deletions run in this frame, so the old room is gone before the next one is
        // added.
        w.frame();
    }
}

// ---------------------------------------------------------------- placement

TEST_F(SecretFeatureTest, EveryKindPlacesItsContentAndTheMarksFollow) {
    struct Case {
        // Any roll inside the kind's band will do; the exact edges have their own test.
        int roll;
        const char* kind;
        const char* secret_name;
        bool ritual;
    };
    const Case cases[] = {
        {3, "blood_shrine", "BLOOD SHRINE", true},     {20, "fortune_shrine", "FORTUNE SHRINE", true},
        {35, "chaos_shrine", "CHAOS SHRINE", true},    {45, "treasure_choice", "HIDDEN CACHE", false},
        {65, "lore", "LORE ALCOVE", false},            {75, "mimic", "SUSPICIOUS CACHE", false},
        {90, "guardian", "THE GILDED GOBLIN", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        w.floor_root->remove_meta(FLOOR_MARK);
        w.sd().last_secret_floor = -99;
        // Ritual kinds write these two fields, and the cases without a ritual expect them
        // unchanged, so they are cleared before each placement.
        w.sd().recent_event_family.clear();
        w.sd().recent_event_floor = -99;
        ASSERT_TRUE(place(secret_kind_for_roll(c.roll).kind.data()));
        eng::Node2D* a = alcove();
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->is_visible());
        // The alcove is in the tree from the start but neither drawn nor processed, and stays so
        // until its wall breaks.
        EXPECT_EQ(a->get_process_mode(), eng::ProcessMode::Disabled);
        EXPECT_NE(dynamic_cast<SecretRoom*>(a), nullptr);
        const std::string kind = c.kind;
        if (kind == "lore") {
            EXPECT_NE(a->get_node("LoreScroll"), nullptr);
        } else if (kind == "mimic") {
            auto* chest = dynamic_cast<LootChest*>(a->get_node("LootChest"));
            ASSERT_NE(chest, nullptr);
            // The forced mark makes the chest a mimic by decision of the placement, not by a roll
            // of the chest's own.
            EXPECT_TRUE(chest->get_meta(LootChest::FORCE_MIMIC, false).to_bool());
        } else if (kind == "guardian") {
            EXPECT_NE(a->get_node("GuardianMarker"), nullptr) << "the guardian's own scene";
        } else {
            auto* event = dynamic_cast<RunInteractable*>(a->get_node("RunInteractable"));
            ASSERT_NE(event, nullptr);
            // The shrines and the treasure choice share one node type and differ in their event
            // kind and label.
            EXPECT_EQ(event->event_kind(), kind);
            EXPECT_EQ(event->display_label(), c.secret_name);
        }
        SecretVaultWall* vw = wall();
        ASSERT_NE(vw, nullptr);
        EXPECT_EQ(vw->secret_name(), c.secret_name);
        EXPECT_EQ(vw->position, a->position);
        // The wall holds the alcove as the node to reveal, which is how breaking it brings the
        // content to life.
        EXPECT_EQ(vw->reveal_node(), a);
        // The guardian is a child of the room, not of the alcove, so revealing the alcove would
        // not reach it; the wall carries it as a second node.
        EXPECT_EQ(vw->extra_reveal_count(), kind == "guardian" ? 1u : 0u);
        // The entrance kind is checked only for being in the list, since no test here pins which
        // one is picked.
        EXPECT_NE(std::find(ENTRANCE_KINDS.begin(), ENTRANCE_KINDS.end(), vw->entrance_kind()), ENTRANCE_KINDS.end());

        EXPECT_TRUE(w.floor_root->get_meta(FLOOR_MARK, false).to_bool());
        EXPECT_EQ(w.sd().last_secret_floor, 1);
        EXPECT_EQ(w.sd().recent_event_family, c.ritual ? "ritual" : "");
        // The family and its floor are written together, and only for rituals; `ritual_is_recent`
        // needs both to judge a later floor.
        EXPECT_EQ(w.sd().recent_event_floor, c.ritual ? 1 : -99);
        room_->queue_free();
        w.frame();
    }
}

TEST_F(SecretFeatureTest, TheGuardianStandsInTheRoomAndTheWallRevealsItToo) {
    ASSERT_TRUE(place("guardian"));
    eng::Node2D* guardian = nullptr;
    // Only the room's direct children are searched, so a guardian nested in the alcove would not
    // be found.
    for (auto& child : room_->children())
        if (child->get_meta("secret_guardian", false).to_bool()) guardian = dynamic_cast<eng::Node2D*>(child.get());
    ASSERT_NE(guardian, nullptr);
    EXPECT_TRUE(guardian->get_meta("secret_hidden", false).to_bool());
    EXPECT_EQ(guardian->get_meta("display_name", "").to_string(), "The Gilded Goblin");
    // The marker's position is local to the alcove, so it goes through the alcove's transform
    // before it is compared with a world position.
    const Vec2 marker = alcove()->to_global(static_cast<eng::Node2D*>(alcove()->get_node("GuardianMarker"))->position);
    EXPECT_EQ(guardian->get_global_position(), marker);

    // Three hits of one point each break the wall.
    for (int i = 0; i < 3; ++i) wall()->take_damage(1);
    // The default is true on purpose: the check passes only if the mark is present and has been
    // set to false.
    EXPECT_FALSE(guardian->get_meta("secret_hidden", true).to_bool());
    EXPECT_TRUE(guardian->get_meta("secret_revealed", false).to_bool());
    EXPECT_TRUE(guardian->get_meta("secret_guardian", false).to_bool());
    EXPECT_EQ(guardian->get_process_mode(), eng::ProcessMode::Inherit);
}

TEST_F(SecretFeatureTest, TheStepSearchesOnlyWhenItsChancePasses) {
    for (bool passes : {false, true}) {
        SCOPED_TRACE(passes);
        w.floor_root->remove_meta(FLOOR_MARK);
        w.sd().last_secret_floor = -99;
        RoomVariety* v = room_variety(qvtest::secret_text_room(qvtest::secret_box(9, 9)));
        // Seeding comes last in the setup, right before the step, so the chance is the first thing
        // drawn.
        seed_chance(*v, passes);
        spawn_secret_feature(*v);
        // Cells are taken only after the chance has passed, so a failed chance leaves them free
        // for other uses of the room.
        EXPECT_EQ(v->used_cells().empty(), !passes) << "the search takes cells";
        EXPECT_EQ(alcove() != nullptr, passes);
        EXPECT_EQ(w.floor_root->get_meta(FLOOR_MARK, false).to_bool(), passes);
        EXPECT_EQ(w.sd().last_secret_floor, passes ? 1 : -99);
        room_->queue_free();
        w.frame();
    }
}

TEST_F(SecretFeatureTest, AFloorWithAnAlcoveRollsNoOtherSecret) {
    // This first placement marks the floor, and that mark alone must stop the step in the second
    // room.
    ASSERT_TRUE(place("lore"));

    qvtest::SecretTextRoom* second = w.add(qvtest::secret_text_room(qvtest::secret_box(9, 9)), {0, -400});
    RoomVariety* v = qvtest::SecretRoomWorld::variety(second);
    v->rng.set_seed(7);
    // A twin with the same seed. If the step had taken even one number, the next values of the two
    // would no longer match.
    eng::Pcg32 untouched(7);
    spawn_secret_feature(*v);
    EXPECT_EQ(second->get_node(ALCOVE_NAME), nullptr);
    EXPECT_EQ(v->rng.next_u32(), untouched.next_u32()) << "no draw";
}

TEST_F(SecretFeatureTest, AMissingMarkerLeavesTheDoorwayAndNoMark) {
    // An alcove scene without markers stands in for the secret room for this test.
    eng::SceneRegistry::global().add(SECRET_ROOM_SCENE, [] { return std::make_unique<SecretRoom>(); });
    // Clears older messages so that the warning found below must come from this placement.
    eng::log_clear();
    const bool placed = place("lore");
    // Restored before the first check, so that a failing assertion, which leaves the test early,
    // cannot pass the bare scene on to later tests.
    register_secret_alcove_scenes(eng::SceneRegistry::global());
    EXPECT_FALSE(placed);

    EXPECT_TRUE(eng::log_contains(MISSING_MARKER_WARNING));
    eng::Node* a = alcove();
    ASSERT_NE(a, nullptr);
    // The rejected alcove is only queued for deletion, so it can still be found by name until the
    // frame at the end has run.
    EXPECT_TRUE(a->is_queued_for_deletion());
    EXPECT_EQ(wall(), nullptr);
    for (int y = 0; y < 9; ++y) {
        // Both side columns still hold their wall tiles, so the markers are checked before the
        // doorway is cut and the room stays closed.
        EXPECT_EQ(main_map()->get_cell_source_id(0, {8, y}), qvtest::kSecretWall) << y;
        EXPECT_EQ(main_map()->get_cell_source_id(0, {0, y}), qvtest::kSecretWall) << y;
    }
    EXPECT_FALSE(w.floor_root->get_meta(FLOOR_MARK, false).to_bool());
    // With no mark and no recorded floor, another room of this floor may still try for an alcove.
    EXPECT_EQ(w.sd().last_secret_floor, -99);
    w.frame();
    EXPECT_EQ(room_->get_node(ALCOVE_NAME), nullptr);
}

TEST_F(SecretFeatureTest, TheDoorwayOpensInEveryTileMapAndTheWallKeepsItsTiles) {
    // The line (8, 3), (8, 4), (8, 5); an overlay tile lies just inside it, and walls overlay too.
    std::vector<std::string> rows = qvtest::secret_box(9, 9);
    rows[4][7] = 'o';  // an overlay tile just inside the wall
    ASSERT_TRUE(place("lore", true, rows, true));
    SecretVaultWall* vw = wall();
    ASSERT_NE(vw, nullptr);
    // The row is derived from the wall's own position, which ties the opened cells to where the
    // wall stands.
    const int wy = main_map()->local_to_map(vw->position).y;
    auto* overlay = dynamic_cast<eng::TileMap*>(room_->get_node("TileMap2"));
    EXPECT_EQ(wy, 4);
    for (int y = 1; y < 8; ++y) {
        // Rows 3, 4 and 5 open; rows 1, 2, 6 and 7 must stay as drawn.
        const bool opened = y >= wy - 1 && y <= wy + 1;
        SCOPED_TRACE(y);
        // A source id below zero means that the cell is empty.
        EXPECT_EQ(main_map()->get_cell_source_id(0, {8, y}) < 0, opened);
        EXPECT_EQ(main_map()->get_cell_source_id(0, {7, y}), qvtest::kSecretFloor) << "the main map keeps the floor";
        EXPECT_EQ(overlay->get_cell_source_id(0, {8, y}) < 0, opened);
        // Just inside the wall, the overlay was drawn in row 4 alone. That tile must be gone, and
        // the other rows read empty because nothing was ever there.
        EXPECT_EQ(overlay->get_cell_source_id(0, {7, y}) < 0, opened || rows[size_t(y)][7] != 'o');
    }
    // The wall draws the three wall tiles it took from the main map, top to bottom.
    ASSERT_NE(vw->doorway_tiles(), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vw->doorway_tiles()->get_cell_source_id(0, {0, i}), qvtest::kSecretWall);
    // The copied tiles have their collision off, so they show the wall without blocking anything
    // themselves.
    EXPECT_FALSE(vw->doorway_tiles()->is_collision_enabled());
}

// ---------------------------------------------------------------- hidden, then revealed

TEST_F(SecretFeatureTest, TheHiddenAlcoveDetectsNothingUntilTheWallBreaks) {
    ASSERT_TRUE(place("blood_shrine"));
    eng::Node2D* a = alcove();
    ASSERT_NE(a, nullptr);
    auto* shrine = dynamic_cast<RunInteractable*>(a->get_node("RunInteractable"));
    ASSERT_NE(shrine, nullptr);

    // The player waits 6 px from the shrine from the beginning, so the reveal is the only change
    // that can make it count as nearby.
    w.add_player(shrine->get_global_position() + Vec2{-6.0f, 0.0f});
    w.step(3);
    eng::PhysicsWorld2D* physics = eng::PhysicsWorld2D::of(w.tree.get());
    eng::OverlapQuery all;
    all.collide_with_areas = true;
    // The alcove's back wall and the shrine's area are not there.
    const Vec2 back_wall = a->to_global({48, 0});
    EXPECT_TRUE(physics->intersect_point(back_wall, all).empty());
    EXPECT_FALSE(shrine->is_player_nearby());

    for (int i = 0; i < 3; ++i) wall()->take_damage(1);
    // The reveal makes the node visible at once but fully transparent; the fade to opaque is
    // complete within the 0.26 s that follow.
    EXPECT_FLOAT_EQ(a->modulate.a, 0.0f);
    EXPECT_TRUE(a->is_visible());
    w.run_seconds(0.26);
    EXPECT_FLOAT_EQ(a->modulate.a, 1.0f);
    EXPECT_TRUE(shrine->is_player_nearby());
    EXPECT_FALSE(physics->intersect_point(back_wall, all).empty());
}

TEST_F(SecretFeatureTest, ALeftAlcovesWallsBlockThePlayer) {
    ASSERT_TRUE(place("lore", false));
    eng::Node2D* a = alcove();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->scale.x, -1.0f);
    // Melee hits wear the wall down at the same rate, three of one point.
    for (int i = 0; i < 3; ++i) wall()->take_melee_damage(1);
    w.run_seconds(0.3);

    // Walk left through the doorway: the alcove's back wall (its interior ends 40 px in) stops it.
    eng::CharacterBody2D* player = w.add_player(a->to_global({-12, 0}));
    for (int i = 0; i < 90; ++i) {
        // Set anew each tick, because a slide against a wall can take the speed away. Ninety ticks
        // at 80 px/s allow 120 px, far more than the 52 px from the start to the back wall.
        player->velocity = {-80.0f, 0.0f};
        player->move_and_slide(1.0 / 60.0);
        w.step();
    }
    // Converting back to local space undoes the mirror, so depth into the alcove grows as a
    // positive x on either side.
    const float deepest = a->to_local(player->get_global_position()).x;
    EXPECT_GT(deepest, 16.0f) << "it went into the alcove";
    EXPECT_LT(deepest, 40.0f) << "and stopped at its back wall";
}

}  // namespace
