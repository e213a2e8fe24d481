/*
 * Exercises a dungeon room's encounter cycle, set-up and tile geometry on a small room built in
 * code. make_room() lays out the parts, a test sets flags such as boss_room while it still owns
 * the room, and add() puts it in the world, where set-up runs. enter() then hands a body to the
 * detector's handler, and the room spawns its enemies through TestRoom's override, counts them
 * down and opens the doors. Results are read from CountingDoor, the RunVariety child and the
 * notices kept in w.asked.
 */
#include <gtest/gtest.h>

#include "engine/physics/Area2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/RoomLabel.h"
#include "scenes/rooms/decor/RoomDecor.h"
#include "scenes/rooms/props/Door.h"
#include "scenes/rooms/variety/RoomVariety.h"
#include "scenes/ui/Theme.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;
using eng::Vec2i;

namespace {

constexpr int kWall = 1, kBottom = 2, kFloor = 14;

std::shared_ptr<eng::TileSet> tile_set() {
    auto ts = std::make_shared<eng::TileSet>();
    for (int id : {1, 2, 5, 6})
        ts->add_source(id).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
    ts->add_source(kFloor).create_tile();
    return ts;
}

// Both a node, so that it can stand under Doors, and a RoomDoor, so that the room can work it. It
// counts calls instead of keeping a state, which lets a test catch a second opening.
class CountingDoor : public eng::Node2D, public RoomDoor {
public:
    using Node2D::Node2D;
    void open() override { ++opens; }
    void close() override { ++closes; }
    int opens = 0, closes = 0;
};

// A stand-in enemy: a fighter with hit points and nothing else.
class StandInEnemy : public Character {
public:
    StandInEnemy() : Character("Enemy") {}
};

// A room whose encounter is a number of stand-in enemies in the group "enemies".
class TestRoom : public DungeonRoom {
public:
    using DungeonRoom::DungeonRoom;
    int spawn_count = 0;
    // Borrowed pointers that are not taken out when an enemy is freed; use an entry only while its
    // enemy lives.
    std::vector<eng::Node2D*> spawned;
    // Does not raise num_enemies; a caller that wants the enemy counted at once must do that
    // itself. With counted_on_exit the enemy reports its kill on leaving the tree; without it the
    // room depends on its recount.
    eng::Node2D* add_enemy(Vec2 local, bool counted_on_exit = true) {
        auto* e = add_child_new<StandInEnemy>();
        e->position = local;
        e->add_to_group("enemies");
        if (counted_on_exit) e->tree_exiting.connect([this] { _on_enemy_killed(); }, this);
        return e;
    }
    using DungeonRoom::_reconcile_encounter_enemies;

protected:
    // The count is set outright, not added to. An encounter of nobody has to open the doors here,
    // as there will be no kill to set the opening off.
    void _spawn_enemies() override {
        for (int i = 0; i < spawn_count; ++i) spawned.push_back(add_enemy({float(i * 16 - 16), 0.0f}));
        num_enemies = spawn_count;
        if (num_enemies == 0) _open_doors();
    }
};

// An 11 x 9 room centred on the origin: cells -5..5 by -4..4, walls around, the exit door over the
// top opening (columns -1, 0) and the entrance at the bottom opening (columns -1, 0).
struct Built {
    // Borrowed from the tree that owns the room. In a room built without these nodes, door and
    // detector are null.
    TestRoom* room;
    eng::TileMap* map;
    CountingDoor* door;
    eng::Area2D* detector;
};

std::unique_ptr<TestRoom> make_room(bool with_entrance = true) {
    auto room = std::make_unique<TestRoom>("TestRoom");
    room->scene_path = "scenes/rooms/TestRoom";
    auto* map = room->add_child_new<eng::TileMap>("TileMap");
    map->set_tile_set(tile_set());
    for (int y = -4; y <= 4; ++y)
        for (int x = -5; x <= 5; ++x) {
            bool edge = x == -5 || x == 5 || y == -4 || y == 4;
            bool opening = (y == -4 || y == 4) && (x == -1 || x == 0);
            map->set_cell(0, {x, y}, edge && !opening ? kWall : kFloor);
        }
    auto* doors = room->add_child_new<eng::Node2D>("Doors");
    doors->add_child_new<CountingDoor>("Door")->position = {0.0f, -3 * 16.0f + 8.0f};
    if (with_entrance) {
        auto* entrance = room->add_child_new<eng::Node2D>("Entrance");
        entrance->add_child_new<eng::Node2D>("L")->position = {-8.0f, 4 * 16.0f + 8.0f};
        entrance->add_child_new<eng::Node2D>("R")->position = {8.0f, 4 * 16.0f + 8.0f};
    }
    auto* det = room->add_child_new<eng::Area2D>("PlayerDetector");
    det->set_collision_mask(2);
    det->add_shape(eng::Shape2D::rectangle({144, 128}));
    room->add_child_new<eng::Node2D>("EnemyPositions");
    return room;
}

class DungeonRoomTest : public ::testing::Test {
protected:
    // The room clears and boss intros the rooms reported to the in-run scene.
    size_t notices() const { return w.asked.count("show_room_clear"); }
    size_t intros() const { return w.asked.count("show_boss_intro"); }
    Built add(std::unique_ptr<TestRoom> r, Vec2 at = {}) {
        // Taken before the move leaves r empty. The position is also set first, because the room
        // does its set-up on being added and should find itself in place.
        TestRoom* room = r.get();
        room->position = at;
        w.game_scene->add_child(std::move(r));
        return {room, room->tilemap, dynamic_cast<CountingDoor*>(room->get_node("Doors/Door")),
                dynamic_cast<eng::Area2D*>(room->get_node("PlayerDetector"))};
    }
    RoomVariety* variety(DungeonRoom* r) { return dynamic_cast<RoomVariety*>(r->get_node("RunVariety")); }
    void enter(Built& b, eng::Node2D* body) {
        // Calls the detector's handler directly, so the body need not overlap anything; the step
        // then gives work put off by the room its turn.
        b.room->_on_PlayerDetector_body_entered(body);
        w.step();
    }
    // A boss room with one enemy, entered by a player standing just above its centre.
    Built enter_boss_room() {
        auto r = make_room();
        r->boss_room = true;
        r->spawn_count = 1;
        Built b = add(std::move(r));
        boss_player = w.add_player(b.room->to_global({0, -16}));
        enter(b, boss_player);
        return b;
    }

    // Building a world resets process-wide state, so tests set the floor number after it. Tests
    // that loop over cases build a further world per case.
    qvtest::RoomTestWorld w;
    eng::CharacterBody2D* boss_player = nullptr;
};

TEST_F(DungeonRoomTest, OnlyThePlayerActivatesAndOnlyOnce) {
    Built b = add(make_room());
    b.room->spawn_count = 1;
    auto* crate = w.game_scene->add_child_new<eng::Node2D>("Crate");
    enter(b, crate);
    EXPECT_FALSE(b.room->is_activated());
    auto* player = w.add_player(b.room->to_global({0, 0}));
    enter(b, player);
    // The detector no longer monitors, but the handler is called directly, so this tries the
    // room's own guard: a second activation would make the count below 2.
    enter(b, player);
    EXPECT_TRUE(b.room->is_activated());
    EXPECT_EQ(variety(b.room)->activation_count(), 1);
    EXPECT_EQ(b.room->num_enemies, 1);
    EXPECT_FALSE(b.detector->is_monitoring());
}

TEST_F(DungeonRoomTest, ABodyThatPicksUpWeaponsCountsAsThePlayer) {
    Built b = add(make_room());
    auto* carrier = w.game_scene->add_child_new<Player>();
    carrier->remove_from_group("player");
    enter(b, carrier);
    EXPECT_TRUE(b.room->is_activated());
}

TEST_F(DungeonRoomTest, SafeRoomOpensAtOnceWithOneNoticeAndNoWalls) {
    auto r = make_room();
    r->safe_room = true;
    r->spawn_safe_room_merchant = false;
    Built b = add(std::move(r));
    enter(b, w.add_player(b.room->to_global({0, 56})));
    EXPECT_TRUE(b.room->are_doors_opened());
    EXPECT_EQ(b.door->opens, 1);
    EXPECT_EQ(notices(), 1u);
    EXPECT_EQ(variety(b.room)->activation_count(), 0);
    EXPECT_EQ(variety(b.room)->clear_count(), 1);
    // The player came in right beside the entrance, at (0, 56) in row 3, and the cell is still
    // floor: a safe room closes nothing. The run variety hears of the clear but not of an
    // activation.
    EXPECT_EQ(b.map->get_cell_source_id(0, {-1, 4}), kFloor);
}

TEST_F(DungeonRoomTest, AnEncounterOfNobodyWallsTheEntranceAndOpensAtOnce) {
    Built b = add(make_room());
    enter(b, w.add_player(b.room->to_global({0, 0})));
    EXPECT_TRUE(b.room->are_doors_opened());
    EXPECT_EQ(notices(), 1u);
    // Four closing cells, walled top, bottom, top, bottom in list order.
    std::vector<Vec2i> cells = b.room->_entrance_closing_cells();
    // Each entrance marker gives two cells, its own and the one below: (-8, 72) gives (-1, 4) and
    // (-1, 5). Row 5 lies outside the built room, which ends at row 4.
    ASSERT_EQ(cells, (std::vector<Vec2i>{{-1, 4}, {-1, 5}, {0, 4}, {0, 5}}));
    std::vector<int> tiles;
    for (Vec2i c : cells) tiles.push_back(b.map->get_cell_source_id(0, c));
    EXPECT_EQ(tiles, (std::vector<int>{kWall, kBottom, kWall, kBottom}));
}

TEST_F(DungeonRoomTest, MissingPartsAreSkipped) {
    auto r = std::make_unique<TestRoom>("Bare");
    Built b = add(std::move(r));
    EXPECT_TRUE(b.room->_entrance_closing_cells().empty());
    EXPECT_EQ(b.room->get_node("RunVariety"), nullptr);
    enter(b, w.add_player());
    EXPECT_TRUE(b.room->are_doors_opened());  // no doors to open, still a clear
    EXPECT_EQ(notices(), 1u);
}

TEST_F(DungeonRoomTest, ThePlayerNextToTheEntranceIsPushedInward) {
    struct Case {
        Vec2 at;
        bool moved;
    } cases[] = {
        {{-24.0f, 3 * 16.0f + 8.0f}, true},   // diagonal to closing cell (-1, 4)
        {{8.0f, 4 * 16.0f + 8.0f}, true},     // on a closing cell
        {{-40.0f, 2 * 16.0f + 8.0f}, false},  // two cells away
    };
    for (const Case& c : cases) {
        qvtest::RoomTestWorld world;
        auto r = make_room();
        TestRoom* room = r.get();
        room->position = {160, 320};
        world.game_scene->add_child(std::move(r));
        auto* player = world.add_player(room->to_global(c.at));
        room->_on_PlayerDetector_body_entered(player);
        world.step();
        Vec2 now = room->to_local(player->get_global_position());
        if (c.moved) {
            Vec2 centre = room->cell_to_room({0, 0});
            // The push goes 36 px toward the centre of cell (0, 0), then snaps to a walkable spot.
            // From (-24, 56) toward (8, 8) that is about (20, -30), giving (-4, 26) in cell (-1,
            // 1).
            Vec2 expected = room->_nearest_walkable_position(c.at + (centre - c.at).normalized() * 36.0f);
            EXPECT_EQ(now, expected) << c.at.x << "," << c.at.y;
            EXPECT_TRUE(room->_is_walkable_cell(room->room_to_cell(now)));
        } else {
            EXPECT_EQ(now, c.at);
        }
    }
}

TEST_F(DungeonRoomTest, KillsCountDownAndNeverBelowZero) {
    Built b = add(make_room());
    b.room->spawn_count = 2;
    enter(b, w.add_player(b.room->to_global({0, -16})));
    ASSERT_EQ(b.room->num_enemies, 2);
    b.room->spawned[0]->queue_free();
    w.step();
    EXPECT_EQ(b.room->num_enemies, 1);
    EXPECT_FALSE(b.room->are_doors_opened());
    b.room->spawned[1]->queue_free();
    w.run_seconds(0.2);
    EXPECT_TRUE(b.room->are_doors_opened());
    EXPECT_EQ(notices(), 1u);
    // A kill reported with nobody left must not take the count to -1.
    b.room->_on_enemy_killed();
    EXPECT_EQ(b.room->num_enemies, 0);
}

TEST_F(DungeonRoomTest, TheRecountFindsUnregisteredMinionsAndIgnoresTheDead) {
    Built b = add(make_room());
    b.room->spawn_count = 1;
    enter(b, w.add_player(b.room->to_global({0, -16})));
    b.room->add_enemy({16, 16}, false);  // a summon nobody registered
    // Gives the room time to recount by itself, which raises the number from 1 to 2.
    w.run_seconds(0.6);
    EXPECT_EQ(b.room->num_enemies, 2);
    // Enemies in another room or marked to be ignored are not this room's.
    auto other = make_room();
    other->add_enemy({0, 0}, false);
    add(std::move(other), {0, -400});
    b.room->add_enemy({0, 16}, false)->set_meta("ignore_room_clear", true);
    // At zero hit points they are dead but still in the tree, so no exit signal reports them and
    // the recount has to bring the number to 0. The cast relies on the group holding nothing but
    // Characters. The other room's enemy stays alive and must not keep these doors shut.
    for (eng::Node* n : w.tree->get_nodes_in_group("enemies"))
        if (eng::find_ancestor<DungeonRoom>(n) == b.room) static_cast<Character*>(n)->set_hp(0);
    w.run_seconds(0.55 + 0.16 + 0.05);
    EXPECT_EQ(b.room->num_enemies, 0);
    EXPECT_TRUE(b.room->are_doors_opened());
}

TEST_F(DungeonRoomTest, BossRoomFreezesThePlayerAndWaitsLongerToOpen) {
    Built b = enter_boss_room();
    eng::CharacterBody2D* player = boss_player;
    EXPECT_EQ(intros(), 1u);
    EXPECT_FALSE(player->is_physics_processing());
    w.run_seconds(0.9);
    EXPECT_TRUE(b.room->spawned.empty()) << "the boss comes once the intro has held the player";
    EXPECT_FALSE(b.room->are_doors_opened());
    // The hold ends within this stretch, between 0.9 s and 0.97 s after the entry step: the player
    // is released and the boss spawned.
    w.run_seconds(0.07);
    EXPECT_TRUE(player->is_physics_processing());
    ASSERT_EQ(b.room->spawned.size(), 1u);

    b.room->spawned[0]->queue_free();
    // The wait after the boss's death is still running at 0.5 s. The summon raises the count, so
    // at 0.8 s, more than a full wait, the doors are still shut. Its own death starts a whole new
    // wait: closed at 0.65 s, open by 0.75 s.
    w.run_seconds(0.5);
    eng::Node2D* summon = b.room->add_enemy({0, 0});  // a summon arrives during the wait
    b.room->register_dynamic_enemy();
    w.run_seconds(0.3);
    EXPECT_FALSE(b.room->are_doors_opened());
    summon->queue_free();
    w.run_seconds(0.65);
    EXPECT_FALSE(b.room->are_doors_opened());
    w.run_seconds(0.1);
    EXPECT_TRUE(b.room->are_doors_opened());
}

TEST_F(DungeonRoomTest, BossIntroSurvivesThePlayerBeingFreed) {
    enter_boss_room();
    boss_player->queue_free();
    // Runs past the end of the intro, where the room would let the player go; by then the player
    // is freed and the release must be skipped.
    w.run_seconds(1.0);
    EXPECT_EQ(w.tree->get_first_node_in_group("player"), nullptr);
}

TEST_F(DungeonRoomTest, RelockReopensWithoutASecondNotice) {
    Built b = add(make_room());
    enter(b, w.add_player(b.room->to_global({0, -16})));
    ASSERT_TRUE(b.room->are_doors_opened());
    b.room->add_enemy({0, 0});
    b.room->num_enemies += 1;  // the trial wave counts its elites itself
    b.room->relock_for_variety_challenge();
    EXPECT_FALSE(b.room->are_doors_opened());
    EXPECT_EQ(b.door->closes, 1);
    for (eng::Node* n : w.tree->get_nodes_in_group("enemies")) n->queue_free();
    w.run_seconds(0.3);
    EXPECT_TRUE(b.room->are_doors_opened());
    // The first opening came on entry, since nobody was spawned. The second counts as a clear for
    // the run variety, but the in-run scene is told only of the first.
    EXPECT_EQ(b.door->opens, 2);
    EXPECT_EQ(variety(b.room)->clear_count(), 2);
    EXPECT_EQ(notices(), 1u);
}

TEST_F(DungeonRoomTest, RelockNeedsAnOpenActivatedRoom) {
    Built b = add(make_room());
    b.room->relock_for_variety_challenge();
    EXPECT_EQ(b.door->closes, 0);
}

TEST_F(DungeonRoomTest, OpeningTheDoorsFreesHostileShotsInsideTheRoomOnly) {
    Built b = add(make_room(), {100, 100});
    auto shot = [&](Vec2 global) {
        auto* s = w.game_scene->add_child_new<eng::Node2D>("Shot");
        s->add_to_group("enemy_projectile");
        s->set_global_position(global);
        return eng::Ref<eng::Node2D>(s);
    };
    // The room at (100, 100) has its area's corner at (20, 36), which puts the shots at x = -10
    // and -20. A margin around the area still counts as inside: 30 px out is cleared, 40 px out is
    // spared.
    eng::Rect2 area = b.room->get_minimap_world_rect();
    auto inside = shot(area.position + Vec2{-30.0f, 10.0f});
    auto outside = shot(area.position + Vec2{-40.0f, 10.0f});
    enter(b, w.add_player(b.room->to_global({0, -16})));
    w.step();
    EXPECT_FALSE(inside.get());
    EXPECT_TRUE(outside.get());
}

TEST_F(DungeonRoomTest, StraysAreBroughtBackExceptInBossRooms) {
    for (bool boss : {false, true}) {
        qvtest::RoomTestWorld world;
        auto r = make_room();
        r->boss_room = boss;
        r->scene_path = "scenes/rooms/SpawnRoomTest";  // the run variety lays no feature in its way
        r->spawn_count = 1;
        TestRoom* room = r.get();
        world.game_scene->add_child(std::move(r));
        room->_on_PlayerDetector_body_entered(world.add_player(room->to_global({0, -16})));
        world.step();
        eng::Node2D* stray = room->add_enemy({300, 0});  // the second counted enemy: ordinal 2
        world.run_seconds(1.0);
        // Brought to the spawn cell nearest the room's centre + (14, 0): that is (24, 8), but it
        // lies within 44 px of the player at (0, -16), so the next cell right.
        ASSERT_EQ(room->authored_minimap_rect().center() + Vec2(14, 0), Vec2(22, 8));
        // From the player, (24, 8) is about 33.9 px away and (40, 8) about 46.6 px, so the second
        // is the first to pass the 44 px limit. In a boss room the stray stays where it is.
        Vec2 expected = boss ? Vec2{300, 0} : Vec2{40, 8};
        EXPECT_EQ(stray->position, expected) << (boss ? "boss room" : "room");
    }
}

// ---------------------------------------------------------------- set-up

TEST_F(DungeonRoomTest, SetUpTintsByThemeAndLightensTheOverlay) {
    // Set before the room is added, as the tint is laid during set-up. Floor 7 falls in theme (7 -
    // 1) / 3 = 2.
    SavedData::get().num_floor = 7;  // Stone Crypt
    auto r = make_room();
    auto* overlay = r->add_child_new<eng::TileMap>("TileMap2");
    overlay->set_tile_set(tile_set());
    Built b = add(std::move(r));
    EXPECT_EQ(b.map->modulate, theme::FLOOR_THEME_TINTS[2]);
    eng::Color t = theme::FLOOR_THEME_TINTS[2];
    // The overlay goes 3% of the way from the tint to white, channel by channel: 0.5 would become
    // 0.515, and a channel above 1 comes down, 1.2 to 1.194. Both lines are the same formula with
    // the signs turned.
    EXPECT_NEAR(overlay->modulate.r, t.r + (1 - t.r) * 0.03f, 1e-5);
    EXPECT_NEAR(overlay->modulate.b, t.b - (t.b - 1) * 0.03f, 1e-5);
    EXPECT_EQ(b.room->get_meta("biome_theme").to_string(), "Stone Crypt");
    EXPECT_EQ(b.room->theme_index(), 2);
}

TEST_F(DungeonRoomTest, SealExitWallsTheFourCorridorColumns) {
    auto r = make_room();
    r->seal_exit = true;
    Built b = add(std::move(r));
    EXPECT_FALSE(b.door->is_visible());
    // The wall runs one column past the opening on either side. In this layout -2 and 1 were wall
    // already, while -1 and 0 were floor.
    for (int x = -2; x <= 1; ++x) EXPECT_EQ(b.map->get_cell_source_id(0, {x, -4}), kWall) << x;
}

TEST_F(DungeonRoomTest, DecorationIsBuiltAfterTheStepWithTheSpecialFlag) {
    // On a Stone Crypt floor a plain room lays two decals, a special room one.
    auto decals = [](const DungeonRoom* room) {
        int n = 0;
        for (auto& c : room->children()) n += c->get_name().rfind("FloorDecal", 0) == 0 ? 1 : 0;
        return n;
    };
    // Both are boss rooms, so that the run variety lays no feature of its own on their floors.
    SavedData::get().num_floor = 7;
    auto plain = make_room();
    plain->boss_room = true;
    Built a = add(std::move(plain), {-400.0f, 0.0f});
    auto special = make_room();
    special->boss_room = true;
    special->scene_path = "scenes/rooms/SpecialRoom1";
    Built b = add(std::move(special), {400.0f, 0.0f});
    ASSERT_NE(dynamic_cast<RoomDecor*>(b.room->get_node("RoomDecor")), nullptr);
    // Nothing is laid while the rooms are being added; the decals appear in the step below. What
    // makes the second room special is its scene path.
    EXPECT_EQ(decals(a.room) + decals(b.room), 0);
    w.step();
    EXPECT_EQ(decals(a.room), 2);
    EXPECT_EQ(decals(b.room), 1);
}

TEST_F(DungeonRoomTest, SafeRoomGetsItsMerchantAndSign) {
    auto r = make_room();
    r->safe_room = true;
    Built b = add(std::move(r));
    auto* merchant = dynamic_cast<eng::Node2D*>(b.room->get_node("Merchant"));
    ASSERT_NE(merchant, nullptr);
    Vec2 c = b.room->cell_to_room({0, 0});
    EXPECT_EQ(merchant->position, c + Vec2(0, -2));
    auto* sign = dynamic_cast<RoomLabel*>(b.room->get_node("MerchantLabel"));
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->text, "MERCHANT");
    EXPECT_EQ(sign->box.position, c + Vec2(-42, -33));
    EXPECT_EQ(sign->z_index, 20);
}

TEST_F(DungeonRoomTest, BossRoomRaisesTwoFlagsBelowTheTopRow) {
    auto r = make_room();
    r->boss_room = true;
    Built b = add(std::move(r));
    std::vector<Vec2> at;
    for (auto& c : b.room->children())
        if (auto* f = dynamic_cast<eng::AnimatedSprite2D*>(c.get())) at.push_back(f->position);
    // The flags hang in row -3, just below the top wall, at x = -8 and 24, each 16 px from the
    // middle of the centre column. The list compares in child order, left flag first.
    EXPECT_EQ(at, (std::vector<Vec2>{b.room->cell_to_room({-1, -3}), b.room->cell_to_room({1, -3})}));
}

// ---------------------------------------------------------------- geometry

TEST_F(DungeonRoomTest, ARoomWithoutATileMapHasNoArea) {
    Built b = add(std::make_unique<TestRoom>("Bare"), {48, 80});
    EXPECT_EQ(b.room->get_minimap_world_rect(), eng::Rect2({48, 80}, {0, 0}));
    EXPECT_FALSE(b.room->_is_walkable_cell({0, 0}));
    EXPECT_EQ(b.room->_nearest_walkable_position({5, 7}), Vec2(5, 7));
}

TEST_F(DungeonRoomTest, AuthoredAreaFollowsTheRoomAndExcludesCarvedCells) {
    Built b = add(make_room(), {32, 64});
    EXPECT_EQ(b.room->authored_tile_rect(), eng::Rect2i(-5, -4, 11, 9));
    EXPECT_EQ(b.room->get_minimap_world_rect(), eng::Rect2({32 - 80, 64 - 64}, {176, 144}));
    b.room->set_global_position({0, 0});
    EXPECT_EQ(b.room->get_minimap_world_rect(), eng::Rect2({-80, -64}, {176, 144}));
    // A cell laid after set-up does not widen the authored area, so (0, -5) is refused although it
    // is floor. Within the area the tile decides: (0, -4) is an opening, (1, -4) a wall.
    b.map->set_cell(0, {0, -5}, kFloor);  // a corridor row above the door
    EXPECT_FALSE(b.room->_is_walkable_cell({0, -5}));
    EXPECT_TRUE(b.room->_is_walkable_cell({0, -4}));
    EXPECT_FALSE(b.room->_is_walkable_cell({1, -4}));
}

TEST_F(DungeonRoomTest, NearestWalkableSpot) {
    auto r = make_room();
    // A floor cell at (3, -2) with walls around it, and a lone floor far out at the bottom-right.
    for (int y = -3; y <= 3; ++y)
        for (int x = -4; x <= 4; ++x) r->get_node_as<eng::TileMap>("TileMap")->set_cell(0, {x, y}, kWall);
    auto* map = r->get_node_as<eng::TileMap>("TileMap");
    map->set_cell(0, {3, -2}, kFloor);
    map->set_cell(0, {1, -1}, kFloor);
    map->set_cell(0, {3, 0}, kFloor);
    Built b = add(std::move(r));
    struct Case {
        Vec2 from;
        Vec2i want;
    } cases[] = {
        {b.room->cell_to_room({3, -2}), {3, -2}},               // on floor: its centre
        {b.room->cell_to_room({2, -1}) + Vec2{3, 3}, {1, -1}},  // on a wall: the nearest floor
        {b.room->cell_to_room({3, -1}), {3, -2}},  // tie between (3,-2) and (3,0): upper row wins
    };
    // Distance is counted from the point's cell, not from the point itself, and the second case
    // shows it. Its point is (43, -5) in cell (2, -1): in pixels (3, 0) would be nearer, 18.4
    // against 19.2 for (1, -1), but in cells (1, -1) is one step away and (3, 0) a diagonal.
    for (const Case& c : cases)
        EXPECT_EQ(b.room->room_to_cell(b.room->_nearest_walkable_position(c.from)), c.want);
}

TEST_F(DungeonRoomTest, FarPointsFallBackToTheAuthoredInnerArea) {
    auto r = make_room();
    auto* map = r->get_node_as<eng::TileMap>("TileMap");
    for (int y = -3; y <= 3; ++y)
        for (int x = -4; x <= 4; ++x) map->set_cell(0, {x, y}, kWall);
    map->set_cell(0, {4, 3}, kFloor);
    // The authored area now spans columns -40 to 5, so the point asked about lies inside it but 42
    // columns from the floor at (4, 3). The openings in rows -4 and 4 are floor and nearer, yet
    // they are on the area's rim and do not count: the inner area is columns -39 to 4 and rows -3
    // to 3.
    for (int x = -40; x <= -30; ++x) map->set_cell(0, {x, -4}, kWall);  // widen the authored area
    Built b = add(std::move(r));
    Vec2 far = b.room->cell_to_room({-38, -2});
    EXPECT_EQ(b.room->room_to_cell(b.room->_nearest_walkable_position(far)), Vec2i(4, 3));
}

}  // namespace
