#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "scenes/characters/Enemies/Base/EnemySteering.h"
#include "tests/scenes/characters/Enemies/EnemyFightWorld.h"

using namespace game;

namespace {

// An enemy at the centre of cell (0, 0) of the fixture room, walking right at 40 px/s.
class EnemySteeringTest : public qvtest::EnemyFightTest {
protected:
    void SetUp() override {
        EnemyFightTest::SetUp();
        room = add_room();
    }
    EnemyController* walker(const std::string& id = "goblin",
                            const std::vector<std::pair<std::string, eng::Variant>>& metas = {}) {
        EnemyController* e = spawn(id, room, {8, 8}, metas);
        e->velocity = {40, 0};
        return e;
    }
    void block(std::initializer_list<eng::Vec2i> cells) {
        for (eng::Vec2i c : cells) room->tilemap->set_cell(0, c, 1);
    }
    void open(std::initializer_list<eng::Vec2i> cells) {
        for (eng::Vec2i c : cells) room->tilemap->set_cell(0, c, 14);
    }
    static float angle_of(eng::Vec2 v) { return std::atan2(v.y, v.x); }

    qvtest::FixtureRoom* room = nullptr;
};

}  // namespace

TEST_F(EnemySteeringTest, TheFirstWalkableTurnOnThePreferredSideIsTaken) {
    struct Case {
        std::initializer_list<eng::Vec2i> blocked;
        float angle;
    };
    const Case cases[] = {
        {{}, 0.0f},                 // the straight way is open: nothing changes
        {{{2, 0}}, 0.48f},          // the third probe of the straight way is blocked
        {{{2, 0}, {2, 1}}, 0.82f},  // and so is the first turn
    };
    for (const Case& c : cases) {
        block(c.blocked);
        EnemyController* e = walker();
        e->steering.apply_walkable_steering();
        EXPECT_NEAR(angle_of(e->velocity), c.angle, 1e-5);
        EXPECT_NEAR(e->velocity.length(), 40.0f, 1e-3);
        EXPECT_FLOAT_EQ(e->steering.turn_sign, 1.0f);
        EXPECT_DOUBLE_EQ(e->_avoidance_lock_left, c.angle == 0.0f ? 0.0 : EnemySteering::TURN_LOCK);
        e->queue_free();
        open(c.blocked);
    }
}

TEST_F(EnemySteeringTest, AnEnemyWithEveryWayBlockedStands) {
    block({{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}});
    EnemyController* e = walker();
    e->steering.apply_walkable_steering();
    EXPECT_EQ(e->velocity, eng::Vec2{});
}

TEST_F(EnemySteeringTest, TheOtherSideIsTriedOnlyOutsideTheLockAndThenStaysPreferred) {
    block({{2, 0}, {1, 1}, {0, 1}});  // straight on and every turn toward +y
    EnemyController* e = walker();
    e->steering.apply_walkable_steering();
    EXPECT_NEAR(angle_of(e->velocity), -0.48f, 1e-5);
    EXPECT_FLOAT_EQ(e->steering.turn_sign, -1.0f);

    e->velocity = {40, 0};  // the flipped side is now tried first
    e->steering.apply_walkable_steering();
    EXPECT_NEAR(angle_of(e->velocity), -0.48f, 1e-5);
    EXPECT_FLOAT_EQ(e->steering.turn_sign, -1.0f);

    open({{1, 1}, {0, 1}});
    block({{1, -1}, {0, -1}});  // now only +y is open, but the lock still runs
    e->velocity = {40, 0};
    e->steering.apply_walkable_steering();
    EXPECT_EQ(e->velocity, eng::Vec2{});
    e->_avoidance_lock_left = 0.0;
    e->velocity = {40, 0};
    e->steering.apply_walkable_steering();
    EXPECT_NEAR(angle_of(e->velocity), 0.48f, 1e-5);
    EXPECT_FLOAT_EQ(e->steering.turn_sign, 1.0f);
}

TEST_F(EnemySteeringTest, FlyersGuardiansAndSecretMimicsDoNotSteer) {
    block({{2, 0}});
    struct Case {
        const char* id;
        const char* meta;
    };
    for (const Case& c :
         {Case{"flying_creature", ""}, Case{"goblin", "secret_guardian"}, Case{"goblin", "secret_mimic"}}) {
        std::vector<std::pair<std::string, eng::Variant>> metas;
        if (*c.meta) metas.push_back({c.meta, true});
        EnemyController* e = walker(c.id, metas);
        e->steering.apply_walkable_steering();
        EXPECT_EQ(e->velocity, (eng::Vec2{40, 0})) << c.id << " " << c.meta;
        e->queue_free();
    }
}

TEST_F(EnemySteeringTest, SeparationPushesOnlyMovingRegularEnemies) {
    EnemyController* a = spawn("goblin", nullptr, {200, 200});
    EnemyController* b = spawn("goblin", nullptr, {210, 200});
    EnemyController* stacked = spawn("goblin", nullptr, {300, 300});
    spawn("goblin", nullptr, {300, 300});
    a->steering.apply_separation();
    EXPECT_EQ(a->velocity, eng::Vec2{});  // standing still: not pushed
    a->velocity = {30, 0};
    a->steering.apply_separation();
    EXPECT_NEAR(a->velocity.x, 30.0f - EnemySteering::SEPARATION_SPEED, 1e-4);
    EXPECT_NEAR(a->velocity.y, 0.0f, 1e-4);
    b->set_global_position({240, 200});  // out of reach
    a->velocity = {30, 0};
    a->steering.apply_separation();
    EXPECT_EQ(a->velocity, (eng::Vec2{30, 0}));
    stacked->velocity = {30, 0};  // on the very same spot: no direction to push in
    stacked->steering.apply_separation();
    EXPECT_EQ(stacked->velocity, (eng::Vec2{30, 0}));
    EnemyController* boss = spawn("minotaur_boss", nullptr, {205, 200});
    boss->velocity = {30, 0};
    boss->steering.apply_separation();
    EXPECT_EQ(boss->velocity, (eng::Vec2{30, 0}));
}

TEST_F(EnemySteeringTest, TheWorldBlocksTheSightAndThePlayerDoesNot) {
    EnemyController* e = spawn("goblin", room, {8, 8});
    EXPECT_FALSE(e->_has_line_of_sight());  // no player
    add_target({56, 8});
    e->refresh_player();
    EXPECT_TRUE(e->_has_line_of_sight());
    block({{2, 0}});
    tick();
    EXPECT_FALSE(e->_has_line_of_sight());
}

TEST_F(EnemySteeringTest, SeparationCountsEveryNearEnemyWhereverItHangs) {
    // The push as the rule reads, from the whole group: every other 2D member within reach and
    // not being freed, in tree order.
    auto expected = [](EnemyController& e) {
        constexpr float R = EnemySteering::SEPARATION_RADIUS;
        const eng::Vec2 here = e.get_global_position();
        eng::Vec2 push;
        for (eng::Node* n : e.get_tree()->get_nodes_in_group(EnemyController::GROUP)) {
            auto* other = dynamic_cast<eng::Node2D*>(n);
            if (!other || other == &e || other->is_queued_for_deletion()) continue;
            const eng::Vec2 away = here - other->get_global_position();
            const float dist = away.length();
            if (dist <= 0.01f || dist >= R) continue;
            push += away * (1.0f / dist) * ((R - dist) / R);
        }
        eng::Vec2 v = e.velocity;
        if (push.length_squared() > 0.001f) v += push.normalized() * EnemySteering::SEPARATION_SPEED;
        return v;
    };
    // A crowd round one spot, held by the shifted room, by a turned and scaled holder, and by
    // the scene itself, with a member of the group that is no 2D node and one being freed.
    const eng::Vec2 spot{101.3f, 57.9f};
    room->position = {3.25f, -7.5f};
    auto* turned = scene()->add_child_new<eng::Node2D>("Turned");
    turned->position = {160.0f, 20.0f};
    turned->rotation = 0.7f;
    turned->scale = {1.5f, 1.5f};
    scene()->add_child_new<eng::Node>("Marker")->add_to_group(EnemyController::GROUP);
    std::vector<EnemyController*> crowd;
    const eng::Vec2 offsets[] = {{0, 0}, {9.5f, 1}, {-7, 12.25f}, {3, -20}, {23.9f, 0}, {-15, -6}, {0.004f, 0}};
    for (size_t i = 0; i < std::size(offsets); ++i) {
        eng::Node2D* holder = i % 3 == 0 ? static_cast<eng::Node2D*>(room) : i % 3 == 1 ? turned : nullptr;
        const eng::Vec2 at = spot + offsets[i];
        crowd.push_back(spawn("goblin", holder, holder ? holder->to_local(at) : at));
    }
    spawn("goblin", room, room->to_local(spot + eng::Vec2{5, 5}))->queue_free();
    auto check_all = [&](const char* when) {
        for (EnemyController* e : crowd) {
            e->velocity = {30, -4};
            const eng::Vec2 want = expected(*e);
            e->steering.apply_separation();
            EXPECT_EQ(e->velocity, want) << when << ": " << e->get_name();
        }
    };
    check_all("as placed");
    // Moved by hand, or with its holder, between two looks in the same step.
    crowd[1]->position += eng::Vec2{-3.5f, 2.0f};
    room->position += eng::Vec2{6.0f, 1.0f};
    check_all("after moves");
    turned->rotation = 0.0f;
    turned->scale = {1.0f, 1.0f};
    check_all("holder straightened");
}
