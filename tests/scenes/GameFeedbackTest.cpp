#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"
#include "engine/render/Line2D.h"
#include "scenes/GameTestSupport.h"
#include "scenes/characters/Player/PlayerAnswers.h"
#include "src/misc/ProjectileSource.h"

using ::testing::EndsWith;

namespace {

// Keeps the real player's node name and adds the HealTarget interface; amounts are summed, so a
// second heal would show as 10 instead of 5.
class HealingPlayer : public eng::Node2D, public game::HealTarget {
public:
    HealingPlayer() : eng::Node2D("Player") { add_to_group("player"); }
    void heal(int amount) override { healed += amount; }
    int healed = 0;
};

class GameFeedbackTest : public qvtest::GameSceneTest {
protected:
    eng::Camera2D* camera() { return eng::Camera2D::current(tree.get()); }
    eng::Node* pulse(game::Game* g) { return g->get_node("RoomClearPulse"); }
};

// The stronger slow-down holds while both run, but the later call decides when time recovers. The
// second stop starts at 10 ms and lasts 22, so it ends at 32 ms, between the looks at 30 and 34.
// The timers count unscaled time: at a scale of 0.12, those 22 ms would take over 180.
TEST_F(GameFeedbackTest, OverlappingHitStopsRestoreTheTimeScaleOnceAtTheLatestEnd) {
    game::Game* g = start();
    const double dt = 0.002;
    g->hit_stop(0.04, 0.12);
    EXPECT_DOUBLE_EQ(tree->time_scale(), 0.12);
    run_for(0.010, dt);
    g->hit_stop(0.022, 0.3);  // a weaker slow-down never speeds time up
    EXPECT_DOUBLE_EQ(tree->time_scale(), 0.12);
    run_for(0.020, dt);  // 30 ms: the first has not ended, the second not yet
    EXPECT_DOUBLE_EQ(tree->time_scale(), 0.12);
    run_for(0.004, dt);  // 34 ms: the second ended and restored
    EXPECT_DOUBLE_EQ(tree->time_scale(), 1.0);
    // When the first one's timer runs out it leaves the time scale alone.
    tree->set_time_scale(0.5);
    // Steps from 34 to 54 ms, past the first stop's end at 40; a stale timer that still restored
    // would turn 0.5 back into 1.0.
    run_for(0.02, dt);
    EXPECT_DOUBLE_EQ(tree->time_scale(), 0.5);
    EXPECT_EQ(g->hit_stop_generation(), 2u);
}

// The scale is kept between 0.05 and 1.0, so 0.01 becomes 0.05 and 2.0 becomes 1.0. A zero or
// negative duration is dropped before it counts as a new stop.
TEST_F(GameFeedbackTest, HitStopClampsItsSlowScaleAndIgnoresEmptyDurations) {
    game::Game* g = start();
    g->hit_stop(0.05, 0.01);
    EXPECT_DOUBLE_EQ(tree->time_scale(), 0.05);
    run_for(0.1);
    EXPECT_DOUBLE_EQ(tree->time_scale(), 1.0);
    g->hit_stop(0.05, 2.0);
    EXPECT_DOUBLE_EQ(tree->time_scale(), 1.0);
    const uint64_t gen = g->hit_stop_generation();
    g->hit_stop(0.0);
    g->hit_stop(-1.0);
    EXPECT_EQ(g->hit_stop_generation(), gen);
}

// A stop asked for during a pause is refused, generation included. One already running still ends
// after its 40 ms, so the world isn't left slow when the dialog closes.
TEST_F(GameFeedbackTest, HitStopDoesNothingWhilePausedAndItsTimerRunsThroughAPause) {
    game::Game* g = start();
    tree->set_paused(true);
    g->hit_stop(0.04);
    EXPECT_DOUBLE_EQ(tree->time_scale(), 1.0);
    EXPECT_EQ(g->hit_stop_generation(), 0u);
    tree->set_paused(false);
    g->hit_stop(0.04);
    tree->set_paused(true);  // a dialog opens during the slow-down
    run_for(0.05);
    EXPECT_DOUBLE_EQ(tree->time_scale(), 1.0);
}

// The time scale belongs to the tree and outlives the scene. Five seconds keeps the stop's own
// timer from restoring it first.
TEST_F(GameFeedbackTest, LeavingTheSceneRestoresTheTimeScale) {
    game::Game* g = start();
    g->hit_stop(5.0);
    ASSERT_LT(tree->time_scale(), 1.0);
    tree->set_current_scene(std::make_unique<eng::Node>("Elsewhere"));
    EXPECT_DOUBLE_EQ(tree->time_scale(), 1.0);
}

// For strength s the offset jumps to (s, -s/2) and by 35 ms swings to (-0.65s, 0.35s), which for 2
// is (-1.3, 0.7), before it fades. Seven steps of 5 ms land exactly on that turn.
TEST_F(GameFeedbackTest, ShakeJumpsThenSettlesToZeroAndARestartTakesTheNewStrength) {
    game::Game* g = start();
    ASSERT_NE(camera(), nullptr);
    const double dt = 0.005;
    g->impact_feedback(2.0);
    EXPECT_EQ(camera()->offset, eng::Vec2(2.0f, -1.0f));
    run_for(0.035, dt);
    EXPECT_NEAR(camera()->offset.x, -1.3f, 1e-3);
    EXPECT_NEAR(camera()->offset.y, 0.7f, 1e-3);
    run_for(0.025, dt);
    EXPECT_LT(camera()->offset.x, 0.0f);
    EXPECT_GT(camera()->offset.x, -1.3f);
    g->impact_feedback(4.0);  // cuts the running shake
    EXPECT_EQ(camera()->offset, eng::Vec2(4.0f, -2.0f));
    run_for(0.1, dt);
    EXPECT_NEAR(camera()->offset.x, 0.0f, 1e-4);
    EXPECT_NEAR(camera()->offset.y, 0.0f, 1e-4);
}

TEST_F(GameFeedbackTest, ShakeStandsStillWhilePausedAndNeedsACamera) {
    game::Game* g = start();
    g->impact_feedback(3.0);
    tree->set_paused(true);
    run_for(0.2);
    EXPECT_EQ(camera()->offset, eng::Vec2(3.0f, -1.5f));
    tree->set_paused(false);
    run_for(0.2);
    EXPECT_EQ(camera()->offset, eng::Vec2(0.0f, 0.0f));

    g->get_node("Player/Camera2D")->queue_free();
    frames(1);
    ASSERT_EQ(camera(), nullptr);
    g->impact_feedback(3.0);  // nothing to move, nothing breaks
    frames(3);
}

TEST_F(GameFeedbackTest, RoomClearCountsLogsAndPulsesWithoutAToastWhenNoRelicHeals) {
    game::Game* g = start();
    const int rooms = sd().run_rooms;
    g->show_room_clear();
    EXPECT_EQ(sd().run_rooms, rooms + 1);
    EXPECT_THAT(last_log_line(), EndsWith("  Room cleared"));
    EXPECT_EQ(g->overlay()->toast_text(), "");
    auto* ring = dynamic_cast<eng::Line2D*>(pulse(g));
    ASSERT_NE(ring, nullptr);
    // 24 segments need 25 points, the last lying on the first to close the circle. Point 6 is a
    // quarter of the way round, so its y is the full radius, 13.
    EXPECT_EQ(ring->get_point_count(), 25);
    EXPECT_NEAR(ring->get_points().front().x, ring->get_points().back().x, 1e-4);
    EXPECT_NEAR(ring->get_points()[6].y, 13.0f, 1e-4);
    EXPECT_EQ(ring->z_index, 95);
    run_for(0.12);
    EXPECT_GT(ring->scale.x, 1.5f);
    EXPECT_LT(ring->modulate.a, 0.6f);
    run_for(0.2);
    EXPECT_EQ(pulse(g), nullptr);
}

TEST_F(GameFeedbackTest, RelicHealOnRoomClearHealsTheListeningPlayerAndToasts) {
    auto scene = game::make_game_scene();
    eng::Node* stand_in = scene->get_node("Player");
    const int index = stand_in->get_index();
    scene->remove_child(stand_in);
    auto* player = static_cast<HealingPlayer*>(scene->add_child(std::make_unique<HealingPlayer>()));
    // Keeps the old child index so the order of the scene's children is unchanged. The swap comes
    // before start(), so the real player never runs.
    scene->move_child(player, index);
    player->position = {40, 30};
    game::Game* g = start(std::move(scene));
    ASSERT_TRUE(sd().add_relic("ancient_seed"));
    asked.clear();
    g->show_room_clear();
    EXPECT_EQ(player->healed, 5);
    EXPECT_EQ(g->overlay()->toast_text(), "Relic heal  +5 HP");
    EXPECT_EQ(count_sounds("play_pickup_variant", "relic"), 1u);
    EXPECT_THAT(last_log_line(), EndsWith("  Relic heal  +5 HP"));
    auto* ring = dynamic_cast<eng::Node2D*>(pulse(g));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->get_global_position(), eng::Vec2(40, 30));
}

// A hidden child is free, a visible one in use. take() doesn't mark what it hands out, so the same
// shot comes back until it is shown.
class TestPool : public eng::Node, public game::ProjectileSource {
public:
    TestPool() : eng::Node("Pool") {}
    eng::Node2D* take() override {
        for (auto& c : children())
            if (auto* s = dynamic_cast<eng::Node2D*>(c.get()); s && !s->is_visible()) return s;
        return nullptr;
    }
};

class LaunchingShot : public eng::Node2D, public game::PoolLaunchable {
public:
    LaunchingShot() : eng::Node2D("Launching") {}
    void spawn(eng::Node* p, eng::Vec2 o, eng::Vec2 d) override {
        pool = p;
        origin = o;
        dir = d;
    }
    eng::Node* pool = nullptr;
    eng::Vec2 origin, dir;
};

// A PoolLaunchable shot gets pool, origin and direction through spawn(); a plain node is shown,
// moved to the origin and set back to inherited processing by the scene.
TEST_F(GameFeedbackTest, FiringFromAPoolLaunchesOrPlacesTheTakenShot) {
    game::Game* g = start();
    auto* pool = g->add_child_new<TestPool>();
    auto* launching = pool->add_child_new<LaunchingShot>();
    launching->hide();
    g->fire_projectile_from_pool("Pool", {5, 6}, {1, 0});
    EXPECT_EQ(launching->pool, pool);
    EXPECT_EQ(launching->origin, eng::Vec2(5, 6));
    launching->show();  // in use now

    auto* plain = pool->add_child_new<eng::Node2D>("Plain");
    plain->hide();
    plain->set_process_mode(eng::ProcessMode::Disabled);
    g->fire_projectile_from_pool("Pool", {7, 8}, {0, 1});
    EXPECT_TRUE(plain->is_visible());
    EXPECT_EQ(plain->get_global_position(), eng::Vec2(7, 8));
    EXPECT_EQ(plain->get_process_mode(), eng::ProcessMode::Inherit);

    g->fire_projectile_from_pool("Pool", {0, 0}, {1, 0});     // the pool is empty now
    g->fire_projectile_from_pool("Missing", {0, 0}, {1, 0});  // no pool there
    g->fire_projectile_from_pool("Player", {0, 0}, {1, 0});   // not a pool
}

}  // namespace
