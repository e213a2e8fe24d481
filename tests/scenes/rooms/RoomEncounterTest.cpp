// A room's fight: the pools it loads, the safe spawn-cell search, the encounter at its markers
// with the variety's extras, one pool enemy and its draws, the floor's boss after the intro, and
// a killed enemy counting the room down. The room spawns the game's own enemy scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/Area2D.h"
#include "engine/tiles/TileMap.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/EncounterTables.h"
#include "scenes/rooms/RoomEncounter.h"
#include "scenes/rooms/props/Door.h"
#include "scenes/rooms/secrets/SecretTables.h"
#include "tests/scenes/rooms/EncounterRoomFixture.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;
using eng::Vec2i;

using qvtest::cell;
using qvtest::EncounterRoom;
using qvtest::Layout;
using qvtest::make_room;

namespace {

// Adds a log counter to the shared fixture. Tests with one room use the fixture's own world; table
// tests that need a different floor, seed or obstacle build a local world per case, so that
// reserved spots, players and enemies do not leak from one case into the next.
class RoomEncounterTest : public qvtest::EncounterTest {
protected:
    // Compares whole lines, so a message with a different path or position does not count. Older
    // lines are included, which is why tests clear the log just before the action they measure.
    static size_t log_count(const std::string& text) {
        return size_t(std::count_if(eng::log_lines().begin(), eng::log_lines().end(),
                                    [&](const eng::LogLine& l) { return l.text == text; }));
    }
};

// ---------------------------------------------------------------- the spawn-cell search

TEST_F(RoomEncounterTest, SpawnCellSearchTakesTheNearestSafeSpawnCell) {
    // Marker and expected point are in the room's own coordinates. The place callback runs once
    // the room is in the scene and before the search, so it can use the room's nodes and its
    // global transform.
    struct Case {
        const char* what;
        Vec2 marker;
        std::function<void(qvtest::RoomTestWorld&, EncounterRoom*)> place;
        Vec2 expected;
    };
    auto nothing = [](qvtest::RoomTestWorld&, EncounterRoom*) {};
    // Distances run between cell centres, 16 px apart. With the player on (0, 0), cell (0, -2) is
    // 32 px away and too near, while (-2, -2) is about 45.3 px away and passes the 44 px limit.
    // The four diagonals tie, and reading order, top row first and then left to right, picks the
    // upper left one.
    const Case cases[] = {
        {"a free marker stays on its cell", cell(1, 1), nothing, cell(1, 1)},
        {"a marker on the wall moves in past the two-cell margin", cell(-7, 0), nothing, cell(-5, 0)},
        {"a marker on the player moves 44 px away (first of the nearest in reading order)", cell(0, 0),
         [](qvtest::RoomTestWorld& w, EncounterRoom* r) { w.add_player(r->to_global(cell(0, 0))); },
         cell(-2, -2)},
        {"a door keeps spawns 24 px away", cell(0, 0),
         [](qvtest::RoomTestWorld&, EncounterRoom* r) {
             // The diagonal neighbours are about 22.6 px away, inside the door's 24 px, so the
             // nearest choice is a cell 32 px off, and (0, -2) comes first in reading order.
             r->get_node("Doors")->add_child_new<Door>("Door")->position = cell(0, 0);
         },
         cell(0, -2)},
        {"an area deep in a prop counts", cell(0, 0),
         [](qvtest::RoomTestWorld&, EncounterRoom* r) {
             // The area sits two levels below the room's child, so a search limited to direct
             // children would miss it.
             auto* prop = r->add_child_new<eng::Node2D>("Prop");
             prop->add_child_new<eng::Node2D>("Part")->add_child_new<eng::Area2D>("Hitbox")->position =
                 cell(0, 0);
         },
         cell(0, -2)},
        {"a spot the variety reserved counts", cell(0, 0),
         [](qvtest::RoomTestWorld&, EncounterRoom* r) {
             // A bare node without any area blocks the spot through its metadata alone.
             auto* spot = r->add_child_new<eng::Node2D>("Reserved");
             spot->position = cell(0, 0);
             spot->set_meta("room_floor_reserved", true);
         },
         cell(0, -2)},
        {"the containers and the tile layer do not count", cell(0, 0),
         [](qvtest::RoomTestWorld&, EncounterRoom* r) {
             // These nodes belong to the room's structure. If their own positions counted as
             // obstacles, they would block the cells around wherever they happen to stand.
             r->get_node_as<eng::Node2D>("PlayerDetector")->position = cell(0, 0);
             r->get_node_as<eng::Node2D>("Doors")->position = cell(0, 0);
         },
         cell(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::RoomTestWorld world;
        // Registered before the room is added, because the room fills its enemy pools while
        // setting up and leaves out scenes the registry does not know.
        register_enemy_scenes(eng::SceneRegistry::global());
        auto r = make_room({});
        EncounterRoom* room = r.get();
        // An offset room keeps local and global coordinates apart: a search that mixed them would
        // give a wrong cell here but pass with the room at the origin.
        room->position = {320, 160};
        world.game_scene->add_child(std::move(r));
        c.place(world, room);
        EXPECT_EQ(room->_nearest_enemy_spawn_position(c.marker), c.expected);
        // The search has a side effect: the point it returns is also recorded, so asking twice for
        // the same marker gives two different answers.
        EXPECT_EQ(room->encounter().reserved_spots(), std::vector<Vec2>{c.expected});
    }
}

TEST_F(RoomEncounterTest, HandedOutSpotsKeepLaterSearchesAwayUntilTheNextEncounter) {
    EncounterRoom* room = add();
    EXPECT_EQ(room->_nearest_enemy_spawn_position(cell(0, 0)), cell(0, 0));
    // 28 px from the first spot rules out the eight cells around it; (0, -2) is the first of
    // the next ring in reading order.
    EXPECT_EQ(room->_nearest_enemy_spawn_position(cell(0, 0)), cell(0, -2));
    room->spawn_now();  // no markers: the list starts afresh, and the room opens
    EXPECT_TRUE(room->encounter().reserved_spots().empty());
    EXPECT_EQ(room->_nearest_enemy_spawn_position(cell(0, 0)), cell(0, 0));
}

TEST_F(RoomEncounterTest, ANarrowRoomTakesSpawnCellsAnywhereInside) {
    // Four rows: the margin of two would leave nothing, so the whole rectangle counts.
    EncounterRoom* room = add(Layout{-7, -2, 7, 1, {}});
    // Column -6 is one that the usual two-cell margin would rule out, moving the point to -5. It
    // is kept here because the margin is dropped. The second marker is far from the first, so the
    // spot already handed out does not affect it.
    EXPECT_EQ(room->_nearest_enemy_spawn_position(cell(-6, 0)), cell(-6, 0));
    EXPECT_EQ(room->_nearest_enemy_spawn_position(cell(6, -1)), cell(6, -1));
}

TEST_F(RoomEncounterTest, WithoutATileMapOrAuthoredAreaThePointComesBackUnreserved) {
    EncounterRoom* bare = add(Layout{.tile_map = false});
    EXPECT_EQ(bare->_nearest_enemy_spawn_position({5, 7}), Vec2(5, 7));
    EXPECT_TRUE(bare->encounter().reserved_spots().empty());

    // The map had no cells when the room set up: only the nearest walkable position.
    auto r = make_room({});
    eng::TileMap* map = r->get_node_as<eng::TileMap>("TileMap");
    // The cells are copied before the map is cleared, then put back after set-up. That leaves a
    // map with walkable floor but a room that recorded no area, since the area is measured once on
    // entry.
    std::vector<std::pair<Vec2i, int>> cells;
    for (Vec2i c : map->get_used_cells(0)) cells.emplace_back(c, map->get_cell_source_id(0, c));
    map->clear();
    EncounterRoom* room = r.get();
    w.game_scene->add_child(std::move(r));
    ASSERT_FALSE(room->authored_tile_rect().has_area());
    for (auto& [c, id] : cells) map->set_cell(0, c, id);
    // Without an area the search is the plain nearest-walkable lookup. It reserves nothing, so
    // repeated calls do not push each other away.
    EXPECT_EQ(room->_nearest_enemy_spawn_position(cell(-7, 0)),
              room->_nearest_walkable_position(cell(-7, 0)));
    EXPECT_TRUE(room->encounter().reserved_spots().empty());
}

// ---------------------------------------------------------------- pools

TEST_F(RoomEncounterTest, PoolsFollowTheTablesAndReportWhatIsMissing) {
    EncounterRoom* room = add();
    // A live reference into the room: after the pools are reloaded below, the same name shows the
    // new lists.
    const RoomEncounter& e = room->encounter();
    ASSERT_EQ(e.enemy_scenes.size(), THEME0_ENEMIES.size());
    EXPECT_EQ(e.enemy_scenes.front(), "scenes/characters/Enemies/Slime/Slime");
    EXPECT_EQ(e.elite_scenes.back(), "scenes/characters/Enemies/GoblinBomber/GoblinBomber");
    EXPECT_EQ(e.boss_scenes.size(), 5u);
    EXPECT_EQ(e.alternate_boss_scenes.size(), 5u);
    EXPECT_EQ(e.fallback_goblin, FALLBACK_GOBLIN_PATH);

    // A registry that knows only the slime and the Minotaur.
    eng::SceneRegistry& registry = eng::SceneRegistry::global();
    registry.clear();
    auto fake = [] { return std::make_unique<eng::Node2D>("Fake"); };
    registry.add("scenes/characters/Enemies/Slime/Slime", fake);
    registry.add("scenes/characters/Enemies/Bosses/MinotaurBoss/MinotaurBoss", fake);
    eng::log_clear();
    // Loading replaces the earlier lists instead of adding to them, which is why exactly one enemy
    // and one boss remain.
    room->encounter().load_pools(0);
    EXPECT_EQ(e.enemy_scenes, std::vector<std::string>{"scenes/characters/Enemies/Slime/Slime"});
    EXPECT_TRUE(e.elite_scenes.empty());
    EXPECT_EQ(e.boss_scenes.size(), 1u);
    EXPECT_TRUE(e.fallback_goblin.empty());
    EXPECT_EQ(
        log_count("[ROOM] Enemy scene not found (skipping): scenes/characters/Enemies/BlueSlime/BlueSlime"),
        1u);
    EXPECT_EQ(
        log_count("[ROOM] Enemy scene not found (skipping): scenes/characters/Enemies/GoblinKing/GoblinKing"),
        1u);
    EXPECT_EQ(log_count("[ROOM] Boss scene not found: scenes/characters/Enemies/SlimeBoss/SlimeBoss"), 1u);
    EXPECT_EQ(log_count("[ROOM] Alternate boss scene not found: "
                        "scenes/characters/Enemies/Bosses/AbyssDemonBoss/AbyssDemonBoss"),
              1u);
    // The Goblin is the fallback too: as an ordinary enemy it is reported, as the fallback not.
    EXPECT_EQ(log_count("[ROOM] Enemy scene not found (skipping): scenes/characters/Enemies/Goblin/Goblin"),
              1u);
    // One line per missing entry: nine ordinary enemies, three elites, four of the five bosses and
    // five alternate bosses, 21 in total. The missing fallback adds no line, and the exact total
    // also catches stray messages.
    EXPECT_EQ(eng::log_lines().size(), size_t(9 + 3 + 4 + 5));
}

// ---------------------------------------------------------------- one pool enemy

TEST_F(RoomEncounterTest, APoolEnemyDrawsTheEliteRollTheEntryThenTheModifier) {
    EncounterRoom* room = add();
    room->roll("haste", "");
    // Pairs are the scripted result and the size of the range drawn from. 5 of 100 makes an elite,
    // 1 of 3 picks the second elite scene, and 3 of 6 picks the modifier. A draw added or moved in
    // the spawn code shifts this sequence.
    qvtest::script_draws({{5, 100}, {1, 3}, {3, 6}});  // elite (5 < 12), ArmoredOrc, vampiric
    ASSERT_TRUE(room->_spawn_single_enemy_at(cell(-2, 0)));
    // A plain enemy takes two draws, not three, as it has no modifier to choose; 4 of 10 is the
    // fifth ordinary enemy.
    qvtest::script_draws({{50, 100}, {4, 10}});  // plain, Soldier
    ASSERT_TRUE(room->_spawn_single_enemy_at(cell(2, 0)));

    std::vector<EnemyController*> spawned = enemies_of(room);
    ASSERT_EQ(spawned.size(), 2u);
    EnemyController* elite = spawned[0];
    EXPECT_EQ(elite->get_scene_file_path(), "scenes/characters/Enemies/ArmoredOrc/ArmoredOrc");
    EXPECT_TRUE(elite->is_in_group("elite_enemy"));
    EXPECT_EQ(elite->get_meta("elite_modifier").to_string(), "vampiric");
    EXPECT_EQ(elite->elite.modifier, "vampiric");  // its own set-up saw the meta
    EXPECT_FALSE(elite->has_meta("champion"));
    EXPECT_EQ(elite->position, cell(-2, 0));

    EnemyController* plain = spawned[1];
    EXPECT_EQ(plain->get_scene_file_path(), "scenes/characters/Enemies/Soldier/Soldier");
    EXPECT_FALSE(plain->is_in_group("elite_enemy"));
    EXPECT_FALSE(plain->has_meta("elite_modifier"));
    // The room's modifier is passed to elite and plain enemies alike, separately from the elite's
    // own modifier.
    for (EnemyController* e : spawned) {
        EXPECT_EQ(e->get_meta("room_modifier").to_string(), "haste");
        EXPECT_GE(e->z_index, 10);
    }
}

TEST_F(RoomEncounterTest, TheEliteChanceGrowsWithTheFloor) {
    struct Case {
        int floor, draw;
        bool elite;
    };
    // A draw below the chance makes an elite, so each pair of draws brackets it: 12 on floor 1, 13
    // on floor 3 and 28 on floor 18. Floor 30 still has 28, so growth has stopped by then.
    for (Case c : {Case{1, 11, true}, Case{1, 12, false}, Case{3, 12, true}, Case{3, 13, false},
                   Case{18, 27, true}, Case{18, 28, false}, Case{30, 27, true}, Case{30, 28, false}}) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor << ", draw " << c.draw);
        qvtest::RoomTestWorld world;
        register_enemy_scenes(eng::SceneRegistry::global());
        // Floor and mark are set before the room joins the scene, so that its set-up already sees
        // them.
        world.sd().num_floor = c.floor;
        world.game_scene->set_meta(secrets::FLOOR_MARK, true);  // no alcove guardian among the enemies
        auto r = make_room({});
        EncounterRoom* room = r.get();
        world.game_scene->add_child(std::move(r));
        // Just the elite roll is scripted; which scene is picked afterwards does not matter to
        // this test.
        qvtest::script_draws({{uint32_t(c.draw), 100}});
        ASSERT_TRUE(room->_spawn_single_enemy_at(cell(0, 0)));
        ASSERT_EQ(enemies_of(room).size(), 1u);
        EXPECT_EQ(enemies_of(room)[0]->is_in_group("elite_enemy"), c.elite);
    }
}

TEST_F(RoomEncounterTest, AForcedEliteWithNoElitesIsAPlainGoblinAndTheChampionWaits) {
    EncounterRoom* room = add();
    room->encounter().elite_scenes.clear();
    room->set_meta("champion_spawn_pending", true);
    // The second argument forces an elite. With no elite scenes the fallback is used instead, and
    // it gets no elite group, modifier or champion mark. The pending champion flag is kept, so it
    // is not spent on an enemy that cannot carry it.
    ASSERT_TRUE(room->_spawn_single_enemy_at(cell(0, 0), true));
    EnemyController* goblin = enemies_of(room).at(0);
    EXPECT_EQ(goblin->get_scene_file_path(), FALLBACK_GOBLIN_PATH);
    EXPECT_FALSE(goblin->is_in_group("elite_enemy"));
    EXPECT_FALSE(goblin->has_meta("elite_modifier"));
    EXPECT_FALSE(goblin->has_meta("champion"));
    EXPECT_TRUE(room->get_meta("champion_spawn_pending").to_bool());
}

TEST_F(RoomEncounterTest, WithNothingToSpawnTheRoomSaysWhereAndOpens) {
    EncounterRoom* room = add(Layout{.markers = {cell(0, 0)}});
    RoomEncounter& e = room->encounter();
    e.enemy_scenes.clear();
    e.elite_scenes.clear();
    e.fallback_goblin.clear();
    eng::log_clear();
    // Marking the room and calling the spawn directly runs the encounter without a player crossing
    // the detector.
    room->mark_activated();
    room->spawn_now();
    // The message gives room coordinates: the centre of cell (0, 0) is (8, 8). A failed spawn is
    // neither counted nor given a puff, otherwise the room would wait for an enemy that does not
    // exist.
    EXPECT_EQ(log_count("[ROOM] No valid enemy scene available for spawn at (8, 8)"), 1u);
    EXPECT_EQ(room->num_enemies, 0);
    EXPECT_TRUE(room->are_doors_opened());
    EXPECT_EQ(puffs(room), 0u);
}

// ---------------------------------------------------------------- the encounter

TEST_F(RoomEncounterTest, EachMarkerGetsAnEnemyWithAPuffOnItsOwnCell) {
    // Two markers share a cell and the third lies under the player, so at least two of the three
    // enemies must be moved. The second gives way to the first one's spot, the third to the
    // player.
    EncounterRoom* room = add(Layout{.markers = {cell(-3, 0), cell(-3, 0), cell(4, 2)}});
    w.add_player(room->to_global(cell(4, 2)));
    room->mark_activated();
    room->spawn_now();
    EXPECT_EQ(room->num_enemies, 3);
    EXPECT_FALSE(room->are_doors_opened());
    std::vector<EnemyController*> spawned = enemies_of(room);
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(puffs(room), 3u);
    const Vec2 player = room->to_global(cell(4, 2));
    for (size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_TRUE(room->_is_walkable_cell(room->room_to_cell(spawned[i]->position)));
        // Measured in global coordinates, because the player is not a child of the room. The
        // spacing between enemies below can use local positions, as they share the room as parent.
        EXPECT_GE(spawned[i]->get_global_position().distance_to(player), 44.0f);
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(spawned[i]->position.distance_to(spawned[j]->position), 28.0f);
    }
    // The puffs stand where the enemies came.
    std::vector<eng::Node2D*> puff_nodes = children_from(room, SPAWN_EXPLOSION_PATH);
    // Puffs and enemies are compared by index, so both have to be created in marker order.
    for (size_t i = 0; i < spawned.size(); ++i) EXPECT_EQ(puff_nodes[i]->position, spawned[i]->position);
}

TEST_F(RoomEncounterTest, TheVarietysExtrasComeInOrderAndOnlyTheAmbushModifierPuffs) {
    struct Case {
        const char* modifier;
        const char* archetype;
        int count, elites, puffs, champions;
    };
    // In the first row the modifier brings one elite with a puff and the archetype two without,
    // hence three enemies and one puff. An elites value of -1 turns that check off, because the
    // ambush pair goes through the random elite roll.
    const Case cases[] = {
        {"elite_ambush", "elite", 3, 3, 1, 0},
        {"", "ambush", 2, -1, 0, 0},  // pool enemies: the elite roll still applies
        {"", "champion", 1, 1, 0, 1},
        {"", "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modifier) + "/" + c.archetype);
        qvtest::RoomTestWorld world;
        register_enemy_scenes(eng::SceneRegistry::global());
        auto r = make_room({});
        EncounterRoom* room = r.get();
        world.game_scene->add_child(std::move(r));
        room->roll(c.modifier, c.archetype);
        room->mark_activated();
        room->spawn_now();
        EXPECT_EQ(room->num_enemies, c.count);
        std::vector<EnemyController*> spawned = enemies_of(room);
        EXPECT_EQ(int(spawned.size()), c.count);
        if (c.elites >= 0)
            EXPECT_EQ(std::count_if(spawned.begin(), spawned.end(),
                                    [](EnemyController* e) { return e->is_in_group("elite_enemy"); }),
                      c.elites);
        EXPECT_EQ(int(puffs(room)), c.puffs);
        EXPECT_EQ(std::count_if(spawned.begin(), spawned.end(),
                                [](EnemyController* e) { return e->get_meta("champion").to_bool(false); }),
                  c.champions);
        // The flag must be gone once the champion has come, or a later elite in the room would
        // become a second one. A missing entry reads as false.
        EXPECT_FALSE(room->get_meta("champion_spawn_pending").to_bool(false));
        // Extras count towards the fight even without markers: the doors stay shut for them and
        // open at once in the empty last row.
        EXPECT_EQ(room->are_doors_opened(), c.count == 0);
    }
}

TEST_F(RoomEncounterTest, TheAmbushersStandNearTheRoomsOriginNotItsCentre) {
    // A room whose floor lies right of its origin: the offsets are measured from the origin.
    EncounterRoom* room = add(Layout{0, 0, 20, 12, {}});
    room->roll("", "ambush");
    room->spawn_now();
    std::vector<EnemyController*> spawned = enemies_of(room);
    ASSERT_EQ(spawned.size(), 2u);
    // The nearest spawn cells to (-34, -18) and (34, -18) in a floor that starts at cell (2, 2).
    EXPECT_EQ(spawned[0]->position, cell(2, 2));
    // Cell (2, 2) is also nearest to the second offset, but the first ambusher holds it and 28 px
    // around it. The next nearest is cell (4, 2), 32 px to the right, at (72, 40).
    EXPECT_EQ(spawned[1]->position, cell(2, 2) + Vec2(32, 0));
}

TEST_F(RoomEncounterTest, ARoomWithoutMarkersOpensAtOnceWithoutExtras) {
    // Here the marker container itself is missing, which differs from a container without markers:
    // the same modifier and archetype bring three elites in the extras test, but none here.
    EncounterRoom* room = add(Layout{.enemy_positions = false});
    room->roll("elite_ambush", "elite");
    room->mark_activated();
    room->spawn_now();
    EXPECT_EQ(room->num_enemies, 0);
    EXPECT_TRUE(room->are_doors_opened());
    EXPECT_TRUE(enemies_of(room).empty());
}

TEST_F(RoomEncounterTest, AKilledEnemyCountsTheRoomDownAndTheDoorsOpen) {
    EncounterRoom* room = add(Layout{.markers = {cell(0, 0)}});
    // Enters through the detector's handler, so this test covers the whole path from the player's
    // arrival to the clear, not just the spawn.
    room->_on_PlayerDetector_body_entered(w.add_player(room->to_global(cell(0, 3))));
    w.step();
    ASSERT_EQ(room->num_enemies, 1);
    EXPECT_FALSE(room->are_doors_opened());
    EnemyController* enemy = enemies_of(room).at(0);
    w.run_seconds(0.3);  // past the immunity window of its arrival
    enemy->take_damage(100000);
    w.run_seconds(1.0);  // the death fades, the enemy leaves, the clear waits 0.16 s
    EXPECT_TRUE(enemies_of(room).empty());
    EXPECT_EQ(room->num_enemies, 0);
    EXPECT_TRUE(room->are_doors_opened());
    // Requested once, so the countdown must not announce the clear again after reaching zero.
    EXPECT_EQ(w.asked.count("show_room_clear"), 1u);
}

// ---------------------------------------------------------------- bosses

TEST_F(RoomEncounterTest, TheFloorsBossComesAfterTheIntroUnderItsName) {
    struct Case {
        int64_t seed;
        int floor;
        const char* scene;
        const char* name;
    };
    // Seed and floor together select the boss: seed 1 gives different bosses on floors 3 and 6,
    // while seeds 1 and 7 agree on floor 3. The negative seed checks that the selection still
    // lands on a valid entry.
    const Case cases[] = {
        {1, 3, "scenes/characters/Enemies/SlimeBoss/SlimeBoss", "Blue Mother Slime"},
        {2, 3, "scenes/characters/Enemies/GreenSlimeBoss/GreenSlimeBoss", "Green Mother Slime"},
        {-1, 3, "scenes/characters/Enemies/Bosses/GoblinWarlordBoss/GoblinWarlordBoss", "Goblin Warlord"},
        {7, 3, "scenes/characters/Enemies/SlimeBoss/SlimeBoss", "Blue Mother Slime"},
        {1, 6, "scenes/characters/Enemies/Bosses/DireWerewolfBoss/DireWerewolfBoss", "Dire Werewolf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::RoomTestWorld world;
        register_enemy_scenes(eng::SceneRegistry::global());
        // Seed, floor and the boss flag are all in place before the room enters the scene and the
        // player enters the room.
        world.sd().floor_seed = c.seed;
        world.sd().num_floor = c.floor;
        auto r = make_room(Layout{.markers = {cell(-3, 0), cell(3, 0)}});
        r->boss_room = true;
        EncounterRoom* room = r.get();
        world.game_scene->add_child(std::move(r));
        room->_on_PlayerDetector_body_entered(world.add_player(room->to_global(cell(0, 3))));
        world.step();
        EXPECT_EQ(world.asked.args("show_boss_intro"), std::vector<std::string>{c.name});
        // The two waits bracket the delay: no boss at about 0.9 s after entry, and both present by
        // about 1.0 s. Changing the length of the intro means changing both numbers.
        world.run_seconds(0.9);
        EXPECT_TRUE(enemies_of(room).empty()) << "the boss waits out the intro";
        world.run_seconds(0.1);
        std::vector<EnemyController*> bosses = enemies_of(room);
        ASSERT_EQ(bosses.size(), 2u);  // one per marker
        for (EnemyController* b : bosses) {
            EXPECT_EQ(b->get_scene_file_path(), c.scene);
            EXPECT_FALSE(b->has_meta("elite_modifier"));
            EXPECT_GE(b->z_index, 10);
        }
        EXPECT_EQ(room->num_enemies, 2);
        EXPECT_EQ(puffs(room), 2u);
    }
}

TEST_F(RoomEncounterTest, AnIncompleteBossPoolSpawnsNoBossAndOpensTheRoom) {
    auto r = make_room(Layout{.markers = {cell(-3, 0), cell(3, 0)}});
    r->boss_room = true;
    EncounterRoom* room = r.get();
    w.game_scene->add_child(std::move(r));
    // Removed after the room has joined the scene, since set-up fills the pools. One missing
    // alternate is enough to refuse the spawn, although the remaining bosses are still listed.
    room->encounter().alternate_boss_scenes.pop_back();
    eng::log_clear();
    room->_on_PlayerDetector_body_entered(w.add_player(room->to_global(cell(0, 3))));
    w.run_seconds(1.0);
    // Two lines because the spawn is tried once for each of the two markers. Neither attempt
    // counts an enemy, so the room opens instead of locking the player in.
    EXPECT_EQ(log_count("[ROOM] Cannot spawn boss: boss pool incomplete"), 2u);
    EXPECT_TRUE(enemies_of(room).empty());
    EXPECT_EQ(room->num_enemies, 0);
    EXPECT_TRUE(room->are_doors_opened());
    // The banner still names the floor's boss.
    EXPECT_EQ(w.asked.count("show_boss_intro"), 1u);
    EXPECT_NE(w.asked.args("show_boss_intro").at(0), "");
}

}  // namespace
