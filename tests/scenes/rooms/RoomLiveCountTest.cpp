// A room's live count against its enemies: every enemy is counted off once, whether the recount
// or its own leaving takes it off first; the doors open only when nobody of the fight stands;
// a split or summon at the last kill keeps them shut; and a room freed with its floor opens
// nothing. Small tied enemies show the count step by step; the game's own enemies show it in a
// fight.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "scenes/characters/Enemies/Base/Enemy.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyDeath.h"
#include "scenes/links/Room.h"
#include "scenes/rooms/DungeonRoom.h"
#include "tests/scenes/rooms/EncounterRoomFixture.h"

using namespace game;
using qvtest::cell;
using qvtest::EncounterRoom;
using qvtest::Layout;

namespace {

// An enemy tied to its room as every enemy is: its set-up ties it and its leaving tells the room.
class TiedEnemy : public Enemy {
public:
    TiedEnemy() : Enemy("Enemy") { add_to_group("enemies"); }
    void _ready() override { _enemy_setup(); }
};

// A room whose encounter is `spawn_count` tied enemies in a row.
class TiedRoom : public EncounterRoom {
public:
    int spawn_count = 0;
    std::vector<TiedEnemy*> spawned;
    TiedEnemy* add_enemy(eng::Vec2 at) {
        auto* e = add_child_new<TiedEnemy>();
        e->position = at;
        return e;
    }
    using DungeonRoom::_reconcile_encounter_enemies;

protected:
    void _spawn_enemies() override {
        for (int i = 0; i < spawn_count; ++i) spawned.push_back(add_enemy(cell(i * 2 - 2, 0)));
        num_enemies = spawn_count;
        if (num_enemies == 0) _open_doors();
    }
};

class RoomLiveCountTest : public qvtest::EncounterTest {
protected:
    // A tied room of `count` enemies, entered by the player, its first recount run.
    TiedRoom* enter_tied_room(int count) {
        auto made = std::make_unique<TiedRoom>();
        auto source = qvtest::make_room(Layout{});
        while (source->get_child_count() > 0) made->add_child(source->remove_child(source->get_child(0)));
        TiedRoom* room = made.get();
        room->spawn_count = count;
        room->position = {320, 160};
        w.game_scene->add_child(std::move(made));
        room->_on_PlayerDetector_body_entered(w.add_player(room->to_global(cell(0, 3))));
        w.step();
        return room;
    }
    size_t notices() const { return w.asked.count("show_room_clear"); }
};

// How an enemy can be left out by a recount while it is still in the room.
struct LeftOut {
    const char* how;
    std::function<void(TiedEnemy&)> apply;
};

TEST_F(RoomLiveCountTest, AnEnemyTheRecountLeftOutIsNotCountedOffAgainWhenItLeaves) {
    const LeftOut cases[] = {
        {"dying at 0 hp", [](TiedEnemy& e) { e.set_hp(0); }},
        {"queued to be freed", [](TiedEnemy& e) { e.queue_free(); }},
        {"marked to be ignored after it was tied", [](TiedEnemy& e) { e.set_meta("ignore_room_clear", true); }},
    };
    for (const LeftOut& c : cases) {
        SCOPED_TRACE(c.how);
        TiedRoom* room = enter_tied_room(3);
        ASSERT_EQ(room->num_enemies, 3);
        c.apply(*room->spawned[0]);
        room->_reconcile_encounter_enemies();
        EXPECT_EQ(room->num_enemies, 2);
        room->spawned[0]->queue_free();
        w.step();
        EXPECT_EQ(room->num_enemies, 2) << "two still stand";
        room->spawned[1]->queue_free();
        w.run_seconds(0.3);
        EXPECT_EQ(room->num_enemies, 1);
        EXPECT_FALSE(room->are_doors_opened());
        room->spawned[2]->queue_free();
        w.run_seconds(0.2);
        EXPECT_TRUE(room->are_doors_opened());
        room->queue_free();
        w.step();
    }
    EXPECT_EQ(notices(), 3u);
}

TEST_F(RoomLiveCountTest, AnEnemyRevivedAfterTheRecountIsCountedOffWhenItLeaves) {
    TiedRoom* room = enter_tied_room(2);
    room->spawned[0]->set_hp(0);
    room->_reconcile_encounter_enemies();
    ASSERT_EQ(room->num_enemies, 1);
    room->spawned[0]->set_hp(2);  // back on its feet: the next recount counts it again
    room->_reconcile_encounter_enemies();
    ASSERT_EQ(room->num_enemies, 2);
    room->spawned[0]->queue_free();
    w.step();
    EXPECT_EQ(room->num_enemies, 1);
}

TEST_F(RoomLiveCountTest, TheDoorsStayShutWhileAnEnemyTheCountLostStillStands) {
    // The count reaches 0 with somebody standing: a summon nobody registered, or a count-off of an
    // enemy that was never counted.
    const std::pair<const char*, std::function<void(TiedRoom&)>> cases[] = {
        {"an unregistered summon at the last kill",
         [](TiedRoom& r) {
             r.add_enemy(cell(2, 2));
             r.spawned[1]->queue_free();
         }},
        {"a count-off too many", [](TiedRoom& r) { r._on_enemy_killed(); }},
    };
    for (const auto& [how, lose_one] : cases) {
        SCOPED_TRACE(how);
        eng::log_clear();
        TiedRoom* room = enter_tied_room(2);
        room->spawned[0]->queue_free();
        w.step();
        ASSERT_EQ(room->num_enemies, 1);
        lose_one(*room);
        w.run_seconds(0.25);
        EXPECT_FALSE(room->are_doors_opened());
        EXPECT_EQ(room->num_enemies, 1) << "the clear takes the count back up";
        EXPECT_TRUE(eng::log_contains("the count reached 0 with 1 of its enemies standing"));
        for (eng::Node* n : w.tree->get_nodes_in_group("enemies"))
            if (eng::find_ancestor<DungeonRoom>(n) == room) n->queue_free();
        w.run_seconds(0.55 + 0.16 + 0.05);
        EXPECT_EQ(room->num_enemies, 0);
        EXPECT_TRUE(room->are_doors_opened());
        room->queue_free();
        w.step();
    }
    EXPECT_EQ(notices(), 2u);
}

TEST_F(RoomLiveCountTest, ASummonRegisteredAsTheLastEnemyLeavesKeepsTheDoorsShut) {
    TiedRoom* room = enter_tied_room(1);
    TiedEnemy* last = room->spawned[0];
    // The summon is added at the end of the very step in which the last enemy goes.
    last->queue_free();
    TiedEnemy* summon = nullptr;
    room->call_deferred([&] {
        summon = room->add_enemy(cell(2, 2));
        links::register_dynamic_enemy(summon);
    });
    w.run_seconds(0.3);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(room->num_enemies, 1);
    EXPECT_FALSE(room->are_doors_opened());
    summon->queue_free();
    w.run_seconds(0.2);
    EXPECT_TRUE(room->are_doors_opened());
    EXPECT_EQ(notices(), 1u);
}

TEST_F(RoomLiveCountTest, ASlimeKilledLastSplitsAndItsSlimeballKeepsTheDoorsShut) {
    TiedRoom* room = enter_tied_room(1);
    auto made = eng::SceneRegistry::global().instance(SLIME_SCENE);
    ASSERT_TRUE(made);
    static_cast<eng::Node2D*>(made.get())->position = cell(0, -2);
    auto* slime = static_cast<EnemyController*>(room->add_child(std::move(made)));
    links::register_dynamic_enemy(slime);
    room->spawned[0]->queue_free();
    w.run_seconds(0.3);  // past the immunity window of the slime's arrival
    ASSERT_EQ(room->num_enemies, 1);
    slime->take_damage(100000);
    w.run_seconds(1.2);  // the slime splits, plays its death and leaves; recounts run meanwhile
    std::vector<EnemyController*> left = enemies_of(room);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->get_scene_file_path(), SLIMEBALL_SCENE);
    EXPECT_EQ(room->num_enemies, 1);
    EXPECT_FALSE(room->are_doors_opened());
    left[0]->take_damage(100000);
    w.run_seconds(1.2);
    EXPECT_EQ(room->num_enemies, 0);
    EXPECT_TRUE(room->are_doors_opened());
    EXPECT_EQ(notices(), 1u);
}

TEST_F(RoomLiveCountTest, RealEnemiesKilledOneByOneNeverCountBelowThoseStanding) {
    EncounterRoom* room = add(Layout{.markers = {cell(-4, -2), cell(0, -2), cell(4, -2)}});
    room->_on_PlayerDetector_body_entered(w.add_player(room->to_global(cell(0, 3))));
    w.step();
    ASSERT_EQ(room->num_enemies, 3);
    auto standing = [room] {
        int n = 0;
        for (EnemyController* e : enemies_of(room)) n += (e->get_hp() > 0 && !e->is_queued_for_deletion()) ? 1 : 0;
        return n;
    };
    // A kill a few frames before each recount (the first runs at entry, then one every 0.55 s,
    // 33 frames), so that every death plays out across a recount; the count is checked at every
    // step (a split slime only adds to those standing).
    int low_steps = 0, kills = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        if (frame % 33 == 30) {
            for (EnemyController* e : enemies_of(room))
                if (e->get_hp() > 0) {
                    e->take_damage(100000);
                    ++kills;
                    break;
                }
        }
        w.step();
        low_steps += room->num_enemies < standing() ? 1 : 0;
        if (standing() > 0) {
            EXPECT_FALSE(room->are_doors_opened()) << "frame " << frame;
        }
    }
    EXPECT_GE(kills, 3);
    EXPECT_EQ(low_steps, 0) << "the count fell below the enemies standing";
    EXPECT_TRUE(enemies_of(room).empty());
    EXPECT_TRUE(room->are_doors_opened());
    EXPECT_EQ(notices(), 1u);
}

TEST_F(RoomLiveCountTest, AFloorFreedWithItsEnemiesOpensNothingThereOrOnTheNextFloor) {
    TiedRoom* room = enter_tied_room(3);
    room->spawned[0]->set_hp(0);
    room->_reconcile_encounter_enemies();
    room->spawned[1]->queue_free();  // one leaving in the very step the floor goes
    w.game_scene = w.use_plain_scene();  // the next floor replaces the scene, rooms and all
    TiedRoom* next = enter_tied_room(2);
    w.run_seconds(1.0);
    EXPECT_EQ(notices(), 0u);
    EXPECT_EQ(next->num_enemies, 2);
    EXPECT_FALSE(next->are_doors_opened());
}

}  // namespace
