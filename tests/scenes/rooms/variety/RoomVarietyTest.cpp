// A room's variety: its roll at build and the features it lays out, where features may stand,
// the announcements and effects when the player walks in, the rewards of its clears, and the
// elite trial. Rooms are drawn as text ('#' a wall, '.' floor, ' ' no tile).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/Sprite2D.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "scenes/items/ItemScenes.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/links/Recorder.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerScene.h"
#include "scenes/rooms/DungeonRoom.h"
#include "scenes/rooms/LargeRoom.h"
#include "scenes/rooms/variety/BreakableProp.h"
#include "scenes/rooms/variety/FloorRune.h"
#include "scenes/rooms/variety/LoreScroll.h"
#include "scenes/rooms/variety/RoomVariety.h"
#include "scenes/rooms/variety/RoomVarietyTables.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "scenes/rooms/variety/RunePuzzle.h"
#include "tests/support/SeedSearch.h"
#include "scenes/rooms/variety/TrapHazard.h"
#include "scenes/rooms/secrets/SecretTables.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;
using eng::Vec2i;

namespace {

constexpr int kWall = 1, kFloor = 14;

class TextRoom : public DungeonRoom {
public:
    TextRoom() : DungeonRoom("TextRoom") { decorate_room = false; }
    void mark_opened() {
        _activated = true;
        _doors_opened = true;
    }
};

std::shared_ptr<eng::TileSet> tile_set() {
    auto ts = std::make_shared<eng::TileSet>();
    ts->add_source(kWall).create_tile().add_collision_polygon(0, {{0, 0}, {16, 0}, {16, 16}, {0, 16}});
    ts->add_source(kFloor).create_tile();
    return ts;
}

// A room of `rows` (cell (x, y) is rows[y][x]); `scene` is its scene path. A "SpawnRoom" path
// makes the build stop after collecting the candidates.
std::unique_ptr<TextRoom> text_room(const std::vector<std::string>& rows, std::string scene) {
    auto room = std::make_unique<TextRoom>();
    room->scene_path = std::move(scene);
    auto* map = room->add_child_new<eng::TileMap>("TileMap");
    map->set_tile_set(tile_set());
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
            char c = rows[size_t(y)][size_t(x)];
            if (c == '#') map->set_cell(0, {x, y}, kWall);
            if (c == '.') map->set_cell(0, {x, y}, kFloor);
        }
    room->add_child_new<eng::Node2D>("Doors");
    return room;
}

// A walled square of floor, `size` cells a side.
std::vector<std::string> square(int size) {
    std::vector<std::string> rows(size_t(size), "#" + std::string(size_t(size - 2), '.') + "#");
    rows.front() = rows.back() = std::string(size_t(size), '#');
    return rows;
}

Vec2 centre(Vec2i c) {
    return {c.x * 16.0f + 8.0f, c.y * 16.0f + 8.0f};
}

bool has(const std::vector<Vec2i>& cells, Vec2i c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

using qvtest::seed_where;

template <class T>
std::vector<T*> children_of(eng::Node* room) {
    std::vector<T*> out;
    for (auto& c : room->children())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

class RoomVarietyTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_item_scenes(eng::SceneRegistry::global());
        register_enemy_scenes(eng::SceneRegistry::global());
        w.sd().num_floor = 1;
        w.sd().recent_room_archetypes.clear();
        // These rooms stand on a floor that has its secret already (the secret tests hold the step).
        w.game_scene->set_meta(secrets::FLOOR_MARK, true);
    }
    TextRoom* add(std::unique_ptr<TextRoom> room, Vec2 at = {}) {
        TextRoom* r = room.get();
        r->position = at;
        w.game_scene->add_child(std::move(room));
        return r;
    }
    static RoomVariety* variety(eng::Node* room) { return dynamic_cast<RoomVariety*>(room->get_node("RunVariety")); }
    static size_t log_count(const std::string& text) {
        return size_t(std::count_if(eng::log_lines().begin(), eng::log_lines().end(),
                                    [&](const eng::LogLine& l) { return l.text == text; }));
    }

    qvtest::RoomTestWorld w;
};

// ---------------------------------------------------------------- candidates

TEST_F(RoomVarietyTest, ARoomNarrowerThanFiveCellsHasNoCandidate) {
    for (int width : {4, 5}) {
        std::vector<std::string> rows(9, "#" + std::string(size_t(width - 2), '.') + "#");
        rows.front() = rows.back() = std::string(size_t(width), '#');
        TextRoom* room = add(text_room(rows, "scenes/rooms/SpawnRoom"));
        RoomVariety* v = variety(room);
        SCOPED_TRACE(width);
        if (width == 4) {
            EXPECT_TRUE(v->candidate_cells().empty());
        } else {  // one column, rows 2..6
            std::vector<Vec2i> cells = v->candidate_cells();
            std::sort(cells.begin(), cells.end(), [](Vec2i a, Vec2i b) { return a.y < b.y; });
            EXPECT_EQ(cells, (std::vector<Vec2i>{{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}));
        }
    }
}

TEST_F(RoomVarietyTest, MarkersBodiesAreasAndAuthoredTrapsKeepFeaturesAway) {
    // One node at the centre of cell (7, 7) of a 15-cell square; the cells two straight steps
    // away (32 px) and a knight's move away (36 px) are kept free; three straight steps (48 px)
    // and two diagonal steps (45 px) are not.
    struct Case {
        const char* what;
        std::function<void(TextRoom&)> add;
        bool blocks_near;
    };
    auto node_named = [](const char* name) {
        return [name](TextRoom& r) { r.add_child_new<eng::Node2D>(name)->position = centre({7, 7}); };
    };
    const std::vector<Case> cases = {
        {"Entrance", node_named("Entrance"), true},
        {"EnemyPositions", node_named("EnemyPositions"), true},
        {"PlayerSpawnPos", node_named("PlayerSpawnPos"), true},
        {"an area", [](TextRoom& r) { r.add_child_new<eng::Area2D>("Detector")->position = centre({7, 7}); }, true},
        {"a body", [](TextRoom& r) { r.add_child_new<eng::StaticBody2D>("Pillar")->position = centre({7, 7}); },
         true},
        {"a plain node", node_named("Lamp"), false},
        {"a container's body",
         [](TextRoom& r) {
             auto* props = r.add_child_new<eng::Node2D>("ArenaProps");
             props->add_child_new<eng::StaticBody2D>("Crate")->position = centre({7, 7});
         },
         false},
        {"an arena cover prop (the cover group is the room's own layout)",
         [](TextRoom& r) {
             auto* cover = r.add_child_new<eng::Node2D>(LargeRoom::COVER_GROUP);
             cover->position = {32, 16};
             cover->add_child_new<BreakableProp>("ArenaCover0")->position = centre({7, 7}) - Vec2{32, 16};
         },
         true},
        {"a Doors container's child",
         [](TextRoom& r) {
             auto* doors = static_cast<eng::Node2D*>(r.get_node("Doors"));
             doors->position = centre({1, 1});
             doors->add_child_new<eng::StaticBody2D>("Door")->position = centre({7, 7});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = text_room(square(15), "scenes/rooms/SpawnRoom");
        c.add(*r);
        const std::vector<Vec2i> cells = variety(add(std::move(r)))->candidate_cells();
        for (Vec2i near : {Vec2i{7, 7}, Vec2i{9, 7}, Vec2i{7, 5}, Vec2i{9, 8}})
            EXPECT_EQ(has(cells, near), !c.blocks_near) << near.x << "," << near.y;
        for (Vec2i far : {Vec2i{10, 7}, Vec2i{4, 7}, Vec2i{9, 9}, Vec2i{5, 5}})
            EXPECT_TRUE(has(cells, far)) << far.x << "," << far.y;
    }

    // An authored trap keeps its cell's neighbours (Chebyshev 1) off the list.
    auto r = text_room(square(15), "scenes/rooms/SpawnRoom");
    auto* traps = r->add_child_new<eng::Node2D>("Traps");
    traps->position = {16, 0};
    traps->add_child_new<eng::Node2D>("Spikes")->position = centre({6, 7});  // cell (7, 7) in the room
    const std::vector<Vec2i> cells = variety(add(std::move(r)))->candidate_cells();
    for (Vec2i near : {Vec2i{7, 7}, Vec2i{8, 8}, Vec2i{6, 6}}) EXPECT_FALSE(has(cells, near));
    for (Vec2i far : {Vec2i{9, 7}, Vec2i{7, 5}, Vec2i{5, 9}}) EXPECT_TRUE(has(cells, far));
}

TEST_F(RoomVarietyTest, ACandidateNeedsItsWholeBlockWalkable) {
    // A pillar at (6, 4) keeps the eight cells around it off the list; a hole (no tile) likewise.
    std::vector<std::string> rows = square(11);
    rows[4][6] = '#';
    rows[7][3] = ' ';
    const std::vector<Vec2i> cells = variety(add(text_room(rows, "scenes/rooms/SpawnRoom")))->candidate_cells();
    for (Vec2i c : {Vec2i{5, 3}, Vec2i{7, 5}, Vec2i{6, 5}, Vec2i{2, 6}, Vec2i{4, 8}}) EXPECT_FALSE(has(cells, c));
    for (Vec2i c : {Vec2i{8, 6}, Vec2i{5, 2}, Vec2i{5, 6}, Vec2i{8, 8}}) EXPECT_TRUE(has(cells, c));
}

// ---------------------------------------------------------------- wall queries and taking

TEST_F(RoomVarietyTest, OutwardDirectionDrawsEvenWithOneSide) {
    struct Case {
        Vec2i cell;
        Vec2i expected;
        int draws;
    };
    // A 15 x 11 room: x 1..13 and y 1..9 are floor.
    std::vector<std::string> rows(11, "#" + std::string(13, '.') + "#");
    rows.front() = rows.back() = std::string(15, '#');
    RoomVariety* v = variety(add(text_room(rows, "scenes/rooms/SpawnRoom")));
    const std::vector<Case> cases = {
        {{2, 5}, {-1, 0}, 1},  // only the left wall within three cells
        {{12, 5}, {1, 0}, 1},  // only the right one
        {{7, 2}, {0, -1}, 1},  // only the top one
        {{7, 5}, {0, 0}, 0},   // none: no draw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
        eng::Pcg32 expected = v->rng;
        for (int i = 0; i < c.draws; ++i) expected.next_u32();
        EXPECT_EQ(v->_edge_outward_direction(c.cell), c.expected);
        EXPECT_EQ(v->rng.get_state(), expected.get_state());
    }
    EXPECT_EQ(v->_wall_distance({3, 5}, {-1, 0}), 3);
    EXPECT_EQ(v->_wall_distance({4, 5}, {-1, 0}), 0);
}

TEST_F(RoomVarietyTest, TakingKeepsTheSpacingAndWalksFromTheEnd) {
    RoomVariety* v = variety(add(text_room(square(15), "scenes/rooms/SpawnRoom")));
    std::vector<Vec2i> offered = v->candidate_cells();
    Vec2i first, second;
    ASSERT_TRUE(v->_take_candidate(3, first));
    EXPECT_EQ(first, offered.back());
    ASSERT_TRUE(v->_take_candidate(3, second));
    EXPECT_GT(std::max(std::abs(first.x - second.x), std::abs(first.y - second.y)), 3);
    // The used cells fill the room until nothing is left at this spacing.
    Vec2i c;
    int taken = 2;
    while (v->_take_candidate(3, c)) ++taken;
    const size_t left = v->candidate_cells().size();
    EXPECT_FALSE(v->_take_candidate(3, c));
    EXPECT_EQ(v->candidate_cells().size(), left);
    EXPECT_EQ(int(v->used_cells().size()), taken);
    for (size_t i = 0; i < v->used_cells().size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            Vec2i a = v->used_cells()[i], b = v->used_cells()[j];
            EXPECT_GT(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), 3);
        }
    // An edge take needs a wall within three cells.
    RoomVariety* big = variety(add(text_room(square(21), "scenes/rooms/SpawnRoom"), {400, 0}));
    while (big->_take_edge_candidate(c, 1)) {
        bool near_wall = c.x <= 3 || c.y <= 3 || c.x >= 17 || c.y >= 17;
        EXPECT_TRUE(near_wall) << c.x << "," << c.y;
    }
    EXPECT_TRUE(has(big->candidate_cells(), {10, 10}));
}

// ---------------------------------------------------------------- the choices

TEST_F(RoomVarietyTest, RecentArchetypesAreNotRepeated) {
    struct Case {
        const char* what;
        std::vector<std::string> recent;
        std::vector<std::string> choices;  // what the drawn index picks from
    };
    const std::vector<std::string> all = {"ambush", "trap_corridor", "ritual", "elite", "treasure",
                                          "breakable", "hazard", "risk", "champion"};
    const std::vector<Case> cases = {
        {"none recent", {}, all},
        {"one recent", {"ritual"},
         {"ambush", "trap_corridor", "elite", "treasure", "breakable", "hazard", "risk", "champion"}},
        {"two recent", {"ambush", "champion"},
         {"trap_corridor", "ritual", "elite", "treasure", "breakable", "hazard", "risk"}},
        {"all nine recent", all, all},
    };
    RoomVariety* v = variety(add(text_room(square(11), "scenes/rooms/SpawnRoom")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint64_t seed : {seed_where([](eng::Pcg32& g) { return g.randf() <= 0.72 && g.next_u32() % 7 == 3; }),
                              seed_where([](eng::Pcg32& g) { return g.randf() <= 0.72 && g.next_u32() % 9 == 8; })}) {
            w.sd().recent_room_archetypes = c.recent;
            v->room_archetype.clear();
            v->rng.set_seed(seed);
            eng::Pcg32 probe(seed);
            probe.randf();
            const std::string expected = c.choices[probe.next_u32() % c.choices.size()];
            v->_choose_room_archetype();
            EXPECT_EQ(v->room_archetype, expected);
            std::vector<std::string> after = c.recent;
            after.push_back(expected);
            while (after.size() > 2) after.erase(after.begin());
            EXPECT_EQ(w.sd().recent_room_archetypes, after);
        }
    }
    // No archetype above 0.72: the list stays as it was.
    w.sd().recent_room_archetypes = {"ritual"};
    v->room_archetype.clear();
    v->rng.set_seed(seed_where([](eng::Pcg32& g) { return g.randf() > 0.72; }));
    v->_choose_room_archetype();
    EXPECT_EQ(v->room_archetype, "");
    EXPECT_EQ(w.sd().recent_room_archetypes, std::vector<std::string>{"ritual"});
}

TEST_F(RoomVarietyTest, TreasureReplacesBurningGroundAndKeepsItsFireTraps) {
    // Draws: archetype u and index 4 (treasure), modifier u and index 1 (burning ground).
    const uint64_t seed = seed_where([](eng::Pcg32& g) {
        return g.randf() <= 0.72 && g.next_u32() % 9 == 4 && g.randf() <= 0.38 && g.next_u32() % 6 == 1;
    });
    TextRoom* room = add(text_room(square(17), "scenes/rooms/SpawnRoom"));
    RoomVariety* v = variety(room);
    v->rng.set_seed(seed);
    v->_choose_room_archetype();
    v->_choose_room_modifier();
    EXPECT_EQ(v->room_modifier, "burning_ground");
    v->_apply_room_archetype();
    v->_spawn_room_identity_decor();
    EXPECT_EQ(v->room_archetype, "treasure");
    EXPECT_EQ(v->room_modifier, "treasure");
    ASSERT_EQ(v->traps().size(), 2u);
    for (TrapHazard* t : v->traps()) EXPECT_EQ(t->trap_kind(), "fire");
    auto events = children_of<RunInteractable>(room);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->event_kind(), "reward_choice");
    EXPECT_EQ(events[0]->display_label(), "TREASURE");
    EXPECT_TRUE(events[0]->get_meta("room_floor_reserved", false).to_bool());
    auto coins = children_of<GoldPickup>(room);
    ASSERT_EQ(coins.size(), 2u);
    for (GoldPickup* c : coins) EXPECT_TRUE(c->amount == 1 || c->amount == 2);

    game::links::Recorder rec;
    v->activate();
    EXPECT_EQ(rec.args("show_room_modifier"),
              (std::vector<std::string>{"FORGOTTEN ARMORY", "ROOM MODIFIER  -  TREASURE MARK"}));
    EXPECT_EQ(rec.args("log_event"), std::vector<std::string>{"Room modifier: Treasure"});
    for (TrapHazard* t : v->traps()) EXPECT_TRUE(t->is_active());
}

TEST_F(RoomVarietyTest, TheTrapsStepStopsAtItsFirstTrapWithoutACell) {
    RoomVariety* v = variety(add(text_room(square(5), "scenes/rooms/SpawnRoom")));
    Vec2i only;
    ASSERT_TRUE(v->_take_candidate(0, only));  // the room's one cell
    // u within the chance, two traps: the first kind is drawn, finds no cell, and the step ends.
    v->rng.set_seed(seed_where([](eng::Pcg32& g) { return g.randf() <= 0.48 && g.randi_range(1, 2) == 2; }));
    eng::Pcg32 expected = v->rng;
    expected.randf();
    expected.randi_range(1, 2);
    expected.next_u32();
    v->_spawn_traps();
    EXPECT_EQ(v->rng.get_state(), expected.get_state());
    EXPECT_TRUE(v->traps().empty());
}

// ---------------------------------------------------------------- the golden build

struct Placed {
    std::string kind;
    Vec2i cell;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> placed_features(TextRoom* room) {
    std::vector<Placed> out;
    for (auto& c : room->children()) {
        eng::Node* n = c.get();
        auto* n2 = dynamic_cast<eng::Node2D*>(n);
        if (!n2 || n->get_name() == "TileMap" || n->get_name() == "Doors") continue;
        std::string kind;
        if (auto* t = dynamic_cast<TrapHazard*>(n)) kind = "trap " + t->trap_kind();
        else if (auto* e = dynamic_cast<RunInteractable*>(n)) kind = "event " + e->event_kind() + " " + e->display_label();
        else if (auto* p = dynamic_cast<BreakableProp*>(n)) kind = "prop " + p->prop_kind();
        else if (auto* r = dynamic_cast<FloorRune*>(n)) kind = "rune " + std::to_string(r->glyph());
        else if (dynamic_cast<RunePuzzle*>(n)) kind = "puzzle";
        else if (dynamic_cast<LoreScroll*>(n)) kind = "scroll";
        else if (dynamic_cast<GoldPickup*>(n)) kind = "coin";
        else if (n->get_name() == "Bones") kind = "bones";
        else continue;
        out.push_back({kind, room->room_to_cell(n2->position)});
    }
    return out;
}

std::string cells_of(const std::vector<Placed>& placed) {
    std::string s;
    for (const Placed& p : placed) s += p.kind + " (" + std::to_string(p.cell.x) + "," + std::to_string(p.cell.y) + "); ";
    return s;
}

std::string kinds_of(const std::vector<Placed>& placed) {
    std::string s;
    for (const Placed& p : placed) s += p.kind + "; ";
    return s;
}

TEST_F(RoomVarietyTest, TheSameRoomRollsTheSameKindsAtOtherCells) {
    // The fixture room: a 22 x 14 hall with a short pillar, "Room3" at index 0 on floor 8.
    std::vector<std::string> rows(14, "#" + std::string(20, '.') + "#");
    rows.front() = rows.back() = std::string(22, '#');
    rows[6][10] = rows[6][11] = '#';
    struct Run {
        std::string archetype, modifier;
        std::vector<Placed> placed;
    };
    std::vector<Run> runs;
    for (uint64_t global_seed : {11u, 12u}) {
        qvtest::RoomTestWorld world;  // a fresh world: the same index under its scene
        world.game_scene->set_meta(secrets::FLOOR_MARK, true);
        world.sd().num_floor = 8;
        world.sd().recent_room_archetypes.clear();
        eng::global_rng().set_seed(global_seed);
        auto r = text_room(rows, "scenes/rooms/Room3");
        TextRoom* room = r.get();
        world.game_scene->add_child(std::move(r));
        RoomVariety* v = variety(room);
        runs.push_back({v->room_archetype, v->room_modifier, placed_features(room)});
        for (const Placed& p : runs.back().placed) EXPECT_TRUE(v->_walkable(p.cell)) << p.kind;
    }
    EXPECT_EQ(runs[0].archetype, "ritual");
    EXPECT_EQ(runs[0].modifier, "darkness");
    // The three rune passes of the ritual (its puzzle draw missed), a bones decal, three
    // breakables, a trap, the build's own puzzle and a fourth rune pass.
    EXPECT_EQ(cells_of(runs[0].placed), "rune 0 (2,9); rune 1 (13,6); rune 0 (19,4); rune 0 (13,11); rune 1 (5,2); bones (4,9); "
              "prop crate (18,7); prop barrel (10,11); prop barrel (7,6); trap saw (15,2); puzzle (4,6); "
              "rune 0 (12,3); ");
    EXPECT_EQ(runs[1].archetype, runs[0].archetype);
    EXPECT_EQ(runs[1].modifier, runs[0].modifier);
    EXPECT_EQ(kinds_of(runs[1].placed), kinds_of(runs[0].placed));
    EXPECT_NE(runs[1].placed, runs[0].placed);
}

// ---------------------------------------------------------------- activation and the clears

TEST_F(RoomVarietyTest, DarknessAndSealedVitalityLastUntilTheClear) {
    eng::CharacterBody2D* player = w.add_player({40, 40});
    TextRoom* room = add(text_room(square(11), "scenes/rooms/SpawnRoom"));
    RoomVariety* v = variety(room);
    v->room_modifier = "darkness";
    v->activate();
    eng::CanvasLayer* dark = v->darkness_layer();
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->layer, 6);
    EXPECT_EQ(dark->get_parent(), w.game_scene);
    v->on_room_clear();
    EXPECT_EQ(v->darkness_layer(), nullptr);

    RoomVariety* sealed = variety(add(text_room(square(11), "scenes/rooms/SpawnRoom"), {300, 0}));
    sealed->room_modifier = "no_healing";
    game::links::Recorder rec;
    sealed->activate();
    EXPECT_TRUE(player->get_meta("no_healing", false).to_bool());
    EXPECT_EQ(rec.args("show_room_modifier"), std::vector<std::string>{"ROOM MODIFIER  -  SEALED VITALITY"});
    EXPECT_EQ(rec.args("log_event"), std::vector<std::string>{"Room modifier: No Healing"});
    v->on_room_clear();  // any room's clear lifts it
    EXPECT_FALSE(player->get_meta("no_healing", true).to_bool());
}

TEST_F(RoomVarietyTest, ClearRewardsArePaidOnceAndTheRewardDrawIsMadeOrSkipped) {
    struct Case {
        const char* what;
        std::string archetype, modifier;
        bool reward_u_below;   // the first clear's room-reward draw (when made) is below 0.22
        std::string draws_first;   // the first clear's draws: 'i' an integer, 'u' a real
        std::string draws_second;  // the second's
        int gold_first;
        bool reward_event;
    };
    const std::vector<Case> cases = {
        {"a plain room, reward placed", "", "", true, "u", "", 0, true},
        {"a plain room, no reward", "", "", false, "u", "u", 0, false},
        {"a treasure mark", "", "treasure", false, "iu", "u", 12, false},
        {"a forgotten armory", "treasure", "treasure", false, "i", "", 12, false},
        {"a bleeding altar", "risk", "", false, "", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.sd().gold = 0;
        TextRoom* room = add(text_room(square(13), "scenes/rooms/SpawnRoom"));
        RoomVariety* v = variety(room);
        v->room_archetype = c.archetype;
        v->room_modifier = c.modifier;
        const bool treasure = c.modifier == "treasure";
        const bool draws_reward = c.archetype != "treasure" && c.archetype != "risk";
        v->rng.set_seed(seed_where([&](eng::Pcg32& g) {
            if (treasure) g.next_u32();
            return !draws_reward || ((g.randf() < 0.22) == c.reward_u_below);
        }));
        // The generator's state after `draws` from a copy of it at `from`.
        auto replay = [](eng::Pcg32 from, const std::string& draws) {
            for (char d : draws) d == 'u' ? void(from.randf()) : void(from.next_u32());
            return from.get_state();
        };
        game::links::Recorder rec;
        eng::Pcg32 before = v->rng;
        v->on_room_clear();
        EXPECT_EQ(v->rng.get_state(), replay(before, c.draws_first));
        EXPECT_EQ(w.sd().gold, c.gold_first);
        EXPECT_EQ(rec.count("show_pickup_toast", "Treasure room clear  -  +12 Gold + Potion"), treasure ? 1u : 0u);
        EXPECT_EQ(v->reward_choice_spawned(), c.reward_event);
        auto events = children_of<RunInteractable>(room);
        EXPECT_EQ(events.size(), c.reward_event ? 1u : 0u);
        if (c.reward_event) EXPECT_EQ(events[0]->display_label(), "ROOM REWARD");

        before = v->rng;
        v->on_room_clear();
        EXPECT_EQ(v->rng.get_state(), replay(before, c.draws_second));
        EXPECT_EQ(w.sd().gold, c.gold_first);  // paid once
        EXPECT_TRUE(v->base_clear_rewarded());
    }
}

// ---------------------------------------------------------------- the elite trial

TEST_F(RoomVarietyTest, TheEliteTrialRunsOnceAfterTheClear) {
    w.add_player({-200, -200});
    TextRoom* room = add(text_room(square(15), "scenes/rooms/SpawnRoom"), {200, 100});
    RoomVariety* v = variety(room);
    room->mark_opened();
    w.sd().gold = 0;

    struct Step {
        const char* what;
        std::function<void()> before;
        bool started;
        const char* status_after;
    };
    game::links::Recorder rec;
    const std::vector<Step> steps = {
        {"enemies alive", [&] { room->num_enemies = 1; }, false, "clear_room"},
        {"cleared: the wave comes", [&] { room->num_enemies = 0; }, true, "active"},
        {"during the wave", [] {}, false, "active"},
        {"after the wave", [&] {
             EXPECT_EQ(room->num_enemies, 2);
             EXPECT_FALSE(room->are_doors_opened());
             room->num_enemies = 0;
             v->on_room_clear();
         },
         false, "complete"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.before();
        EXPECT_EQ(v->start_challenge(), s.started);
        EXPECT_EQ(v->get_challenge_status(), s.status_after);
    }
    EXPECT_EQ(w.sd().gold, 12);
    auto chests = children_of<LootChest>(room);
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_TRUE(chests[0]->get_meta(LootChest::TRIAL_REWARD, false).to_bool());
    EXPECT_TRUE(chests[0]->get_meta(LootChest::FREE_OPEN, false).to_bool());
    EXPECT_EQ(rec.count("show_pickup_toast", "Trial complete  -  reward chest revealed"), 1u);
    EXPECT_EQ(rec.count("log_event", "Elite Trial completed"), 1u);
    v->on_room_clear();
    EXPECT_EQ(w.sd().gold, 12);
}

TEST_F(RoomVarietyTest, ATrialWaveOfNobodyLeavesTheTrialIdle) {
    TextRoom* room = add(text_room(square(15), "scenes/rooms/SpawnRoom"));
    room->mark_opened();
    room->encounter().enemy_scenes.clear();
    room->encounter().elite_scenes.clear();
    room->encounter().fallback_goblin.clear();
    RoomVariety* v = variety(room);
    EXPECT_FALSE(v->start_challenge());
    EXPECT_EQ(v->get_challenge_status(), "ready");
    EXPECT_TRUE(room->are_doors_opened());
    RoomVariety lone;
    EXPECT_EQ(lone.get_challenge_status(), "unavailable");
    EXPECT_FALSE(lone.start_challenge());
}

TEST_F(RoomVarietyTest, ATrialWithoutACellForItsChestStillPaysItsGold) {
    TextRoom* room = add(text_room(square(5), "scenes/rooms/SpawnRoom"));
    room->mark_opened();
    RoomVariety* v = variety(room);
    Vec2i only;
    ASSERT_TRUE(v->_take_candidate(0, only));
    w.sd().gold = 0;
    ASSERT_TRUE(v->start_challenge());
    room->num_enemies = 0;
    game::links::Recorder rec;
    v->on_room_clear();
    EXPECT_EQ(w.sd().gold, 12);
    EXPECT_TRUE(children_of<LootChest>(room).empty());
    EXPECT_EQ(rec.count("show_pickup_toast", "Trial complete  -  +12 Gold"), 1u);
    EXPECT_EQ(rec.count("log_event", "Elite Trial completed"), 1u);
}

TEST_F(RoomVarietyTest, ATrialChestPlacedOnThePlayerLeavesThePlayerFreeToMove) {
    // A five-cell room has one candidate, (2, 2): the trial's chest comes down where the player
    // stands. Its solid footprint pushes the player out at once, and the player walks off
    // sideways or away from the chest (walking back into it is blocked, as into any prop).
    w.use_character_scenes();
    for (const char* a : {"move_left", "move_right", "move_up", "move_down"}) eng::Input::get().add_action(a);
    const std::vector<std::string> ways = {"move_right", "move_left", "away"};
    for (size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(ways[i]);
        const Vec2 origin{200.0f + 100.0f * float(i), 100.0f};
        TextRoom* room = add(text_room(square(5), "scenes/rooms/SpawnRoom"), origin);
        auto player_scene = make_player_scene();
        player_scene->position = origin + centre({2, 2});
        auto* player = static_cast<Player*>(w.game_scene->add_child(std::move(player_scene)));
        w.step(2);
        ASSERT_TRUE(variety(room)->_spawn_trial_reward_chest());
        auto chests = children_of<LootChest>(room);
        ASSERT_EQ(chests.size(), 1u);
        EXPECT_LT((chests[0]->get_global_position() - player->get_global_position()).length(), 1.0f);
        w.step(2);
        // Out of the footprint (11 x 7, 4 px below the chest's centre; the body a 4 px circle 4 px
        // below the player's): the centres stand 7.5 px apart down or 9.5 px across.
        const Vec2 off = player->get_global_position() - chests[0]->get_global_position();
        EXPECT_TRUE(std::abs(off.y) >= 7.4f || std::abs(off.x) >= 9.4f) << off.x << "," << off.y;

        std::string action = ways[i];
        Vec2 dir = action == "move_right" ? Vec2{1, 0} : Vec2{-1, 0};
        if (action == "away") {
            action = off.y < 0 ? "move_up" : "move_down";
            dir = off.y < 0 ? Vec2{0, -1} : Vec2{0, 1};
        }
        const Vec2 before = player->get_global_position();
        eng::Input::get().action_press(action);
        w.step(20);
        eng::Input::get().action_release(action);
        EXPECT_GT((player->get_global_position() - before).dot(dir), 4.0f) << action;
        w.game_scene->remove_child(player);
        w.game_scene->remove_child(room);
    }
}

}  // namespace
