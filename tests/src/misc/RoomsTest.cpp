/*
 * Builds dungeon floors and checks which rooms are chosen, how they are joined and what is kept in
 * the saved data. Most tests replace the generator's random source with a script that also logs
 * the kind of each draw, so they pin the order of draws as well as the result. That order matters
 * because a floor is rebuilt from its seed: one draw more or less would shift everything after it.
 * Adding the rooms node to the scene runs the generation, so the saved data, the random source and
 * any overrides must be set first.
 */
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/os/OS.h"
#include "engine/tiles/TileMap.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "src/misc/Rooms.h"
#include "scenes/rooms/secrets/SecretTables.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;
using eng::Vec2i;

namespace {

// Draws from scripts, recording each kind of draw in order: 'i' integer, 'f' real, 'r' range.
class ScriptedRandom : public FloorRandom {
public:
    // The log is borrowed: the string must outlive this object, and several sources may append to
    // one string.
    ScriptedRandom(std::deque<uint32_t> ints, std::deque<double> reals, std::string* log)
        : ints_(std::move(ints)), reals_(std::move(reals)), log_(log) {}
    uint32_t randi() override {
        *log_ += 'i';
        // A script may be shorter than the floor needs; the remaining integer draws all give 1.
        if (ints_.empty()) return 1;
        uint32_t v = ints_.front();
        ints_.pop_front();
        return v;
    }
    double randf() override {
        *log_ += 'f';
        if (reals_.empty()) return 1.0;  // no corridor event
        double v = reals_.front();
        reals_.pop_front();
        return v;
    }
    int64_t randi_range(int64_t from, int64_t to) override {
        *log_ += 'r';
        // Uses no script entry and ignores the upper bound, so each corridor gets the same height.
        return from + 1;
    }

private:
    std::deque<uint32_t> ints_;
    std::deque<double> reals_;
    std::string* log_;
};

std::string short_name(const eng::Node* room) {
    const auto* r = dynamic_cast<const DungeonRoom*>(room);
    std::string p = r ? r->scene_path : "?";
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned, as
    // for the "?" of a node that is no dungeon room.
    return p.substr(p.rfind('/') + 1);
}

class RoomsTest : public ::testing::Test {
protected:
    // Builds one floor. `floor_before` is the stored floor number (the generator adds 1).
    Rooms* build(int floor_before, std::deque<uint32_t> ints = {}, std::deque<double> reals = {},
                 bool scripted = true) {
        SavedData& d = SavedData::get();
        d.num_floor = floor_before;
        // A stored seed of zero would make the generator draw a new one, so a fixed seed stands in
        // unless the test has set its own.
        if (d.floor_seed == 0) d.floor_seed = 12345;
        auto rooms = std::make_unique<Rooms>();
        if (scripted)
            rooms->set_random_factory([this, ints, reals](uint64_t) {
                // The script is copied on each call, so every source made by this factory starts
                // at its first entry.
                return std::make_unique<ScriptedRandom>(ints, reals, &draws);
            });
        Rooms* r = rooms.get();
        // Generation happens during this call; the raw pointer stays valid because the scene now
        // owns the node.
        w.game_scene->add_child(std::move(rooms));
        return r;
    }
    std::vector<std::string> kinds(const Rooms* r) {
        std::vector<std::string> out;
        for (auto& c : r->children()) out.push_back(short_name(c.get()));
        return out;
    }
    eng::Node* last_rooms_ = nullptr;
    qvtest::RoomTestWorld w;
    // Grows over every scripted build, so a test that builds in a loop clears it first.
    std::string draws;
};

using Names = std::vector<std::string>;

TEST_F(RoomsTest, FloorOneDrawsEachRoomAndForcesTheSpecialAtTheLastButOne) {
    // spawn 0; i1: 1 (no special) 4 -> Room4; i2: 2 (no special) 9 -> LargeRoom0; i3: forced special 1; end.
    Rooms* r = build(0, {0, 1, 4, 2, 9, 1, 1, 0});
    EXPECT_EQ(kinds(r), (Names{"SpawnRoom0", "Room4", "LargeRoom0", "SpecialRoom1", "EndRoom0"}));
    // The spawn room takes one integer. Each middle room takes two, one to ask for a special room
    // and one to pick the room, then a corridor height and an event chance. The end room picks
    // with one integer and still draws height and chance. That makes 1 + 2 + 2 + 2 + 1 = 8
    // integers, the length of the script.
    EXPECT_EQ(draws,
              "i"
              "iirf"
              "iirf"
              "iirf"
              "irf");
    EXPECT_EQ(SavedData::get().num_floor, 1);
    EXPECT_EQ(SavedData::get().last_spawn_room_index, 0);
}

TEST_F(RoomsTest, AnEarlySpecialRoomKeepsRuleFiveDrawingButNoSecondSpecialFollows) {
    // i1: 3 -> wanted special, 0 -> SpecialRoom0; i2: 0 (wanted, already placed) 5 -> Room5; i3: 6, 12.
    Rooms* r = build(0, {2, 3, 0, 0, 5, 6, 12, 0});
    // With a special room already placed, index 3 is not forced: its second draw, 12, picks
    // LargeRoom3 from the ordinary table.
    EXPECT_EQ(kinds(r), (Names{"SpawnRoom_StaffFire", "SpecialRoom0", "Room5", "LargeRoom3", "EndRoom0"}));
    EXPECT_EQ(draws,
              "i"
              "iirf"
              "iirf"
              "iirf"
              "irf");
}

// The shop takes no integer, only height and chance. Draw 12 then passes the treasure test and
// needs no further pick, giving "irf". Draw 7 fails it, so index 3 falls back to the forced
// special room and spends two more integers, 1 and 0, giving "iiirf" and SpecialRoom0.
TEST_F(RoomsTest, EvenFloorsPutTheShopAtIndexTwoAndTestTheTreasureRoom) {
    struct Case {
        uint32_t treasure_draw;
        Names want;
        std::string want_draws;
    } cases[] = {
        {12,
         {"SpawnRoom0", "Room1", "ShopRoom", "TreasureRoom", "EndRoom0"},
         "i"
         "iirf"
         "rf"
         "irf"
         "irf"},
        {7,
         {"SpawnRoom0", "Room1", "ShopRoom", "SpecialRoom0", "EndRoom0"},
         "i"
         "iirf"
         "rf"
         "iiirf"
         "irf"},
    };
    for (const Case& c : cases) {
        qvtest::RoomTestWorld world;
        draws.clear();
        // The generator adds one, so this builds floor 2.
        SavedData::get().num_floor = 1;
        SavedData::get().floor_seed = 9;
        auto rooms = std::make_unique<Rooms>();
        std::deque<uint32_t> ints{0, 1, 1, c.treasure_draw, 1, 0, 0};
        rooms->set_random_factory([&, ints](uint64_t) {
            return std::make_unique<ScriptedRandom>(ints, std::deque<double>{}, &draws);
        });
        Rooms* r = rooms.get();
        world.game_scene->add_child(std::move(rooms));
        EXPECT_EQ(kinds(r), c.want);
        EXPECT_EQ(draws, c.want_draws);
    }
}

// A stored floor at the top of the counter's range stays there: the floor number saturates.
TEST_F(RoomsTest, TheHighestFloorNumberSaturatesAtTheStairs) {
    // Adding one to the largest int would overflow. The value, 2147483647, is odd and no multiple
    // of three, so the floor follows the ordinary plan with five rooms.
    Rooms* r = build(std::numeric_limits<int>::max(), {0, 1, 4, 2, 9, 1, 1, 0});
    EXPECT_EQ(SavedData::get().num_floor, std::numeric_limits<int>::max());
    EXPECT_EQ(kinds(r).size(), 5u);
}

TEST_F(RoomsTest, BossFloorsHaveThreeRoomsAndTheEndRoomStillDraws) {
    // Floor 6 is even as well, so it also shows that the boss plan wins over the shop plan.
    for (int floor : {3, 6}) {
        qvtest::RoomTestWorld world;
        draws.clear();
        SavedData::get().num_floor = floor - 1;
        SavedData::get().floor_seed = 5;
        auto rooms = std::make_unique<Rooms>();
        rooms->set_random_factory([&](uint64_t) {
            // The single entry, 4, picks the spawn room. The boss room needs no integer, and the
            // end room's pick finds the script empty and gets 1.
            return std::make_unique<ScriptedRandom>(std::deque<uint32_t>{4}, std::deque<double>{}, &draws);
        });
        Rooms* r = rooms.get();
        world.game_scene->add_child(std::move(rooms));
        EXPECT_EQ(kinds(r), (Names{"SpawnRoom_StaffLightning", "BossRoom", "EndRoom0"})) << floor;
        EXPECT_EQ(draws,
                  "i"
                  "rf"
                  "irf")
            << floor;
        // The test never sets this value, so the generator itself has cut the floor to three
        // rooms.
        EXPECT_EQ(r->num_levels, 3);
    }
}

TEST_F(RoomsTest, TheSpawnRoomNeverRepeatsThePreviousFloors) {
    for (int last = -1; last < 6; ++last) {
        std::set<int> seen;
        // Draws 0 to 5 cover the whole spawn table when nothing is barred.
        for (uint32_t draw = 0; draw < 6; ++draw) {
            qvtest::RoomTestWorld world;
            SavedData::get().last_spawn_room_index = last;
            SavedData::get().floor_seed = 3;
            std::string log;
            auto rooms = std::make_unique<Rooms>();
            // Two levels, spawn and end, are enough here and keep the 42 builds short.
            rooms->num_levels = 2;
            rooms->set_random_factory([&, draw](uint64_t) {
                return std::make_unique<ScriptedRandom>(std::deque<uint32_t>{draw}, std::deque<double>{},
                                                        &log);
            });
            world.game_scene->add_child(std::move(rooms));
            seen.insert(SavedData::get().last_spawn_room_index);
        }
        // With no previous room all six can come up. Otherwise one is barred and the six draws
        // spread over the other five, so one of those comes up twice.
        EXPECT_EQ(seen.size(), last < 0 ? 6u : 5u) << last;
        // For -1 this shows that each build has replaced the "none" value with a real index.
        EXPECT_EQ(seen.count(last), 0u) << last;
    }
}

TEST_F(RoomsTest, AForcedSpawnRoomTakesNoDraw) {
    SavedData::get().floor_seed = 1;
    auto rooms = std::make_unique<Rooms>();
    rooms->use_spawn_room_index = 5;
    rooms->num_levels = 2;
    rooms->set_random_factory([&](uint64_t) {
        return std::make_unique<ScriptedRandom>(std::deque<uint32_t>{}, std::deque<double>{}, &draws);
    });
    Rooms* r = rooms.get();
    w.game_scene->add_child(std::move(rooms));
    EXPECT_EQ(kinds(r)[0], "SpawnRoom_StaffWater");
    // Only the end room's draws are left: its pick, then height and chance.
    EXPECT_EQ(draws, "irf");
    // A forced room is stored like a drawn one, so the next floor can avoid it.
    EXPECT_EQ(SavedData::get().last_spawn_room_index, 5);
}

// What a built floor looks like, for comparing two builds.
struct FloorPrint {
    Names rooms;
    std::vector<Vec2> positions;
    std::vector<int> heights;
    std::vector<Vec2> events;
    // Compares every member exactly, floats too, which is right for builds that repeat the same
    // arithmetic.
    bool operator==(const FloorPrint&) const = default;
};

FloorPrint print_of(const Rooms* r) {
    FloorPrint p;
    for (auto& c : r->children()) {
        p.rooms.push_back(short_name(c.get()));
        p.positions.push_back(dynamic_cast<eng::Node2D*>(c.get())->get_global_position());
        // Most rooms may have no such child; the cast then gives null and nothing is noted, so the
        // list can be shorter than the room list.
        if (auto* e = dynamic_cast<eng::Node2D*>(c->get_node("CorridorEvent")))
            p.events.push_back(e->get_global_position());
    }
    p.heights = r->corridor_heights();
    return p;
}

// No script is set here, so the real random source runs from the seed. The first two builds start
// from the same stored spawn index, because that index bars one room and so affects the choice.
TEST_F(RoomsTest, TheSameSeedGivesTheSameFloorAndAResumeRebuildsIt) {
    for (int64_t seed : {1, 77, 4242, 99991, 123456789}) {
        FloorPrint first, again, resumed;
        int spawn = -1;
        {
            qvtest::RoomTestWorld world;
            SavedData::get().floor_seed = seed;
            SavedData::get().last_spawn_room_index = 2;
            auto rooms = std::make_unique<Rooms>();
            Rooms* r = rooms.get();
            world.game_scene->add_child(std::move(rooms));
            first = print_of(r);
            // Read after the build, when it holds the room just chosen; the resumed build below
            // starts from it.
            spawn = SavedData::get().last_spawn_room_index;
        }
        {
            qvtest::RoomTestWorld world;
            SavedData::get().floor_seed = seed;
            SavedData::get().last_spawn_room_index = 2;
            auto rooms = std::make_unique<Rooms>();
            Rooms* r = rooms.get();
            world.game_scene->add_child(std::move(rooms));
            again = print_of(r);
        }
        {
            // A loaded slot: the floor number lowered by one, the resume flag set, the spawn kept.
            qvtest::RoomTestWorld world;
            SavedData::get().floor_seed = seed;
            SavedData::get().last_spawn_room_index = spawn;
            // Without the flag the stored index would count as the previous floor's room and be
            // barred, so the same spawn room could not come back.
            SavedData::get().resume_same_floor = true;
            auto rooms = std::make_unique<Rooms>();
            Rooms* r = rooms.get();
            world.game_scene->add_child(std::move(rooms));
            resumed = print_of(r);
            // The flag serves one build; left set, it would make the next floor repeat this spawn
            // room.
            EXPECT_FALSE(SavedData::get().resume_same_floor);
            EXPECT_EQ(SavedData::get().last_spawn_room_index, spawn);
        }
        EXPECT_EQ(first, again) << seed;
        EXPECT_EQ(first, resumed) << seed;
        EXPECT_EQ(first.rooms.size(), 5u);
    }
}

TEST_F(RoomsTest, AResumeConsumesTheSpawnDraw) {
    SavedData::get().last_spawn_room_index = 3;
    SavedData::get().resume_same_floor = true;
    Rooms* r = build(4, {0, 1, 4});  // the first draw is thrown away; the second is index 1's
    EXPECT_EQ(kinds(r)[0], "SpawnRoom_StaffEarth");
    EXPECT_EQ(kinds(r)[1], "Room4");
    // One discarded spawn draw and two for index 1. Discarding it keeps the later draws in step
    // with the first build, where that draw chose the spawn room.
    EXPECT_EQ(draws.substr(0, 3), "iii");
}

TEST_F(RoomsTest, AResumeWithoutAStoredSpawnRoomIsSpentToo) {
    SavedData::get().last_spawn_room_index = -1;
    SavedData::get().resume_same_floor = true;
    build(0, {4});
    EXPECT_FALSE(SavedData::get().resume_same_floor);
    // With nothing stored to return to, the spawn draw counts after all, and 4 gives index 4.
    EXPECT_EQ(SavedData::get().last_spawn_room_index, 4);
}

TEST_F(RoomsTest, AStoredSeedOfZeroAlwaysDrawsANewOne) {
    SavedData::get().floor_seed = 0;
    SavedData::get().resume_same_floor = true;
    SavedData::get().last_spawn_room_index = 1;
    auto rooms = std::make_unique<Rooms>();
    // Added by hand because the build helper replaces a zero seed before the generator can see it.
    w.game_scene->add_child(std::move(rooms));
    EXPECT_NE(SavedData::get().floor_seed, 0);
}

TEST_F(RoomsTest, CorridorsAreCarvedAboveTheDoorAndTheRowBelowIsLeftAlone) {
    Rooms* r = build(0, {0, 1, 0, 1, 0, 1, 0, 0});
    ASSERT_EQ(r->get_child_count(), 5u);
    // The last room has no room above it, so it is left out; i + 1 avoids subtracting from an
    // unsigned count.
    for (size_t i = 0; i + 1 < r->get_child_count(); ++i) {
        auto* lower = dynamic_cast<DungeonRoom*>(r->get_child(i));
        auto* door = dynamic_cast<eng::Node2D*>(lower->get_node("Doors/Door"));
        eng::TileMap* map = lower->tilemap;
        Vec2i dc = map->local_to_map(door->position);
        int h = r->corridor_heights()[i];
        EXPECT_EQ(h, 3);  // the scripted range draw gives from + 1
        for (int row = 0; row < h; ++row) {
            // Carving starts two rows above the door's cell. With h = 3 the rows are dc.y - 2, - 3
            // and - 4, each made of wall, two floors and wall.
            int y = dc.y - 2 - row;
            EXPECT_EQ(map->get_cell_source_id(0, {dc.x - 2, y}), Rooms::LEFT_WALL_TILE_INDEX);
            EXPECT_EQ(map->get_cell_source_id(0, {dc.x - 1, y}), Rooms::FLOOR_TILE_INDEX);
            EXPECT_EQ(map->get_cell_source_id(0, {dc.x, y}), Rooms::FLOOR_TILE_INDEX);
            EXPECT_EQ(map->get_cell_source_id(0, {dc.x + 1, y}), Rooms::RIGHT_WALL_TILE_INDEX);
        }
        // The opening row keeps its authored frame: tile 13, two floors, tile 12.
        EXPECT_EQ(map->get_cell_source_id(0, {dc.x - 2, dc.y - 1}), 13);
        EXPECT_EQ(map->get_cell_source_id(0, {dc.x + 1, dc.y - 1}), 12);
        // Carved corridor cells carry floor tiles but do not count as walkable cells of the lower
        // room.
        EXPECT_FALSE(lower->_is_walkable_cell({dc.x, dc.y - 2}));
        // The next room's entrance lands on the corridor's top row.
        auto* upper = dynamic_cast<DungeonRoom*>(r->get_child(i + 1));
        auto* left = dynamic_cast<eng::Node2D*>(upper->get_node("Entrance")->get_child(0));
        // The marker belongs to the upper room, so its global position is turned into a cell of
        // the lower room's map before comparing.
        Vec2i on_lower = map->local_to_map(map->to_local(left->get_global_position()));
        // The top carved row is dc.y - 2 - (h - 1), which is dc.y - 1 - h, and the left marker
        // belongs over the left floor column.
        EXPECT_EQ(on_lower, Vec2i(dc.x - 1, dc.y - 1 - h)) << i;
    }
}

TEST_F(RoomsTest, CorridorEventKindsAndTheAltarAfterARecentRitual) {
    struct Case {
        std::string family;
        int ritual_floor;
        uint32_t kind_draw;
        const char* want;
    } cases[] = {
        {"", -99, 4, "corridor_altar"},
        {"ritual", 0, 4, "floor_event"},  // the ritual was on the floor before: four kinds
        {"ritual", 0, 3, "corridor_merchant"},
        {"ritual", -1, 4, "corridor_altar"},  // two floors back: five kinds again
    };
    for (const Case& c : cases) {
        qvtest::RoomTestWorld world;
        std::string log;
        SavedData& d = SavedData::get();
        d.floor_seed = 8;
        d.recent_event_family = c.family;
        d.recent_event_floor = c.ritual_floor;
        auto rooms = std::make_unique<Rooms>();
        rooms->set_meta(secrets::FLOOR_MARK, true);  // no shrine alcove writes the ritual mark
        // Index 1: the spawn draw, two room draws, the height, then the real draw 0.2 and the kind.
        std::deque<uint32_t> ints{0, 1, 0, c.kind_draw, 1, 0, 1, 0, 0};
        rooms->set_random_factory([&, ints](uint64_t) {
            // The chance 0.2 brings an event. The 0.1 behind it would bring another if it were
            // ever drawn, so the log without a second 'f' proves the limit of one.
            return std::make_unique<ScriptedRandom>(ints, std::deque<double>{0.2, 0.1}, &log);
        });
        Rooms* r = rooms.get();
        world.game_scene->add_child(std::move(rooms));
        // The event is rolled while room 1 is placed, but it hangs on room 0, whose door the
        // corridor leaves from.
        auto* event = dynamic_cast<RunInteractable*>(r->get_child(0)->get_node("CorridorEvent"));
        ASSERT_NE(event, nullptr) << c.want;
        EXPECT_EQ(event->event_kind(), c.want);
        EXPECT_EQ(log,
                  "i"
                  "iirfi"
                  "iir"
                  "iir"
                  "ir")
            << "one event per floor, then no more real draws";
        bool altar = std::string(c.want) == "corridor_altar";
        // Only the altar writes the ritual mark; the other kinds leave the stored family as it
        // was.
        EXPECT_EQ(d.recent_event_family, altar ? "ritual" : c.family);
        if (altar) {
            EXPECT_EQ(d.recent_event_floor, 1);
        }
        // It sits 58 % of the way from just above the door to the corridor's end.
        auto* door = dynamic_cast<eng::Node2D*>(r->get_child(0)->get_node("Doors/Door"));
        Vec2 start = door->get_global_position() + Vec2{0, -18};
        // Three carved rows and the opening row make 4 x 16 = 64 px. From -18 to -64 is -46, and
        // 58 % of that is -26.68, so the event sits 44.68 px above the door.
        Vec2 end = door->get_global_position() + Vec2{0, -16.0f * 4};
        Vec2 want = start + (end - start) * 0.58f;
        EXPECT_NEAR(event->get_global_position().x, want.x, 1e-3);
        EXPECT_NEAR(event->get_global_position().y, want.y, 1e-3);
    }
}

TEST_F(RoomsTest, EntranceMarkersAreAlignedOnTheirMeanAndSnapped) {
    Rooms* r = build(0);
    auto room = std::make_unique<eng::Node2D>("Probe");
    auto* entrance = room->add_child_new<eng::Node2D>("Entrance");
    entrance->position = {0, 4};
    entrance->add_child_new<eng::Node2D>("A")->position = {8, 100};
    entrance->add_child_new<eng::Node2D>("B")->position = {24, 100};
    eng::Node2D* probe = dynamic_cast<eng::Node2D*>(w.game_scene->add_child(std::move(room)));
    struct Case {
        Vec2 end;
        Vec2 want;
    } cases[] = {{{100, 50}, {80, -48}}, {{16, 112}, {0, 16}}, {{8, 104}, {-16, 0}}, {{40, 120}, {32, 16}}};
    for (const Case& c : cases) {
        // One probe is moved again and again, so the result must not depend on where it stood
        // before.
        r->_align_room_entrance(probe, c.end);
        EXPECT_EQ(probe->get_global_position(), c.want) << c.end.x << "," << c.end.y;
    }
    // No markers: 16 px below the corridor's end, unrounded.
    auto bare = std::make_unique<eng::Node2D>("Bare");
    auto* b = dynamic_cast<eng::Node2D*>(w.game_scene->add_child(std::move(bare)));
    r->_align_room_entrance(b, {3, 5});
    EXPECT_EQ(b->get_global_position(), Vec2(3, -11));
    EXPECT_TRUE(eng::log_contains("[Rooms] Entrance missing in Bare"));
}

TEST_F(RoomsTest, TheDevelopmentReportListsTheRoomTables) {
    // Switched on before the build, because the report is written while the floor is generated.
    eng::OS::get().set_debug_build(true);
    eng::log_clear();
    build(0);
    EXPECT_TRUE(eng::log_contains("[Rooms] --- VALIDATION ---"));
    EXPECT_TRUE(
        eng::log_contains("Spawn[0]: SpawnRoom0 | TileMap=true Entrance=true Door=true SpawnPos=true"));
    EXPECT_TRUE(
        eng::log_contains("Room[12]: LargeRoom3 | TileMap=true Entrance=true Door=true SpawnPos=true"));
    EXPECT_TRUE(eng::log_contains("Treasure: TreasureRoom | TileMap=true"));
    EXPECT_TRUE(eng::log_contains("End[0]: EndRoom0 |"));
    // The boss room is not part of the report.
    EXPECT_FALSE(eng::log_contains("BossRoom |"));
    EXPECT_TRUE(eng::log_contains("[Rooms] --- /VALIDATION ---"));
}

TEST_F(RoomsTest, TheSpawnRoomPlacesThePlayerOnItsMarker) {
    // The player starts far from any marker and before the build, so a match can only come from
    // being moved.
    auto* player = w.add_player({999, 999});
    Rooms* r = build(0, {1});
    auto* spawn = dynamic_cast<eng::Node2D*>(r->get_child(0)->get_node("PlayerSpawnPos"));
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(player->get_global_position(), spawn->get_global_position());
}

}  // namespace
