// The projectile pool hands out its ready-made instances in cyclic order and never grows; the
// pooled bullet flies straight and goes back when it touches a body or its time is up.
#include "src/misc/ProjectilePool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/Node2D.h"
#include "src/misc/Bullet.h"
#include "support/TestWorld.h"

using namespace eng;
using game::Bullet;
using game::ProjectilePool;

namespace {

// A test world (a quiet, empty log and no other scene factories) with the pooled scenes.
class Pool : public qvtest::WorldTest {
protected:
    void SetUp() override {
        SceneRegistry::global().add("tests/misc/Shot", [] { return std::make_unique<Node2D>("Shot"); });
        SceneRegistry::global().add("tests/misc/Plain", [] { return std::make_unique<Node>("Plain"); });
        SceneRegistry::global().add("tests/misc/Bullet", [] { return std::make_unique<Bullet>(); });
        use_plain_scene("Game");
    }
    ProjectilePool* add_pool(const std::string& scene, int size) {
        auto pool = std::make_unique<ProjectilePool>();
        pool->projectile_scene = scene;
        pool->size = size;
        return static_cast<ProjectilePool*>(tree->current_scene()->add_child(std::move(pool)));
    }
    int slot_of(ProjectilePool* pool, Node2D* shot) {
        for (size_t i = 0; i < pool->slots().size(); ++i)
            if (pool->slots()[i].get() == shot) return int(i);
        return -1;
    }
    size_t errors() {
        size_t n = 0;
        for (const LogLine& l : log_lines()) n += l.level == LogLevel::Error;
        return n;
    }
};

TEST_F(Pool, TakesWalkTheSlotsInOrderFromWhereTheLastSearchStopped) {
    ProjectilePool* pool = add_pool("tests/misc/Shot", 4);
    ASSERT_EQ(pool->get_child_count(), 4u);
    for (const auto& s : pool->slots()) {
        EXPECT_FALSE(s->is_visible());
        EXPECT_EQ(s->get_process_mode(), ProcessMode::Disabled);
    }
    Node2D* first = pool->take();
    EXPECT_EQ(slot_of(pool, first), 0);
    EXPECT_TRUE(first->is_visible());
    EXPECT_EQ(first->get_process_mode(), ProcessMode::Inherit);
    EXPECT_EQ(slot_of(pool, pool->take()), 1);
    pool->recycle(first);
    EXPECT_FALSE(first->is_visible());
    EXPECT_EQ(slot_of(pool, pool->take()), 2);  // slot 0 is looked at again only after a full cycle
    EXPECT_EQ(slot_of(pool, pool->take()), 3);
    EXPECT_EQ(slot_of(pool, pool->take()), 0);
    EXPECT_EQ(pool->take(), nullptr);  // all in flight: the pool does not grow
    EXPECT_EQ(pool->get_child_count(), 4u);
    pool->recycle(pool->slots()[2]);
    EXPECT_EQ(slot_of(pool, pool->take()), 2);
}

TEST_F(Pool, AFreedInstanceIsPassedByAndCannotBeRecycled) {
    ProjectilePool* pool = add_pool("tests/misc/Shot", 2);
    Ref<Node2D> gone = pool->slots()[0];
    gone->queue_free();
    tree->frame_step(1.0 / 60.0);
    pool->recycle(gone);
    EXPECT_EQ(slot_of(pool, pool->take()), 1);
    EXPECT_EQ(pool->take(), nullptr);
}

TEST_F(Pool, WithoutASceneOrWithARootThatIsNo2DNodeItHandsOutNothing) {
    ProjectilePool* none = add_pool("", 3);
    EXPECT_TRUE(log_contains(ProjectilePool::NO_SCENE_ERROR));
    EXPECT_EQ(none->take(), nullptr);
    log_clear();
    ProjectilePool* plain = add_pool("tests/misc/Plain", 3);
    EXPECT_EQ(errors(), 3u);  // once per slot
    EXPECT_EQ(plain->get_child_count(), 0u);
    EXPECT_EQ(plain->take(), nullptr);
}

TEST_F(Pool, ABulletFliesStraightAndReturnsOnATouchOrWhenItsTimeIsUp) {
    ProjectilePool* pool = add_pool("tests/misc/Bullet", 2);
    auto* bullet = dynamic_cast<Bullet*>(pool->take());
    ASSERT_NE(bullet, nullptr);
    bullet->spawn(pool, {10, 20}, {3, 0});
    EXPECT_EQ(bullet->dir, (Vec2{1, 0}));
    int ticks = 0;
    while (bullet->is_visible() && ticks < 200) {
        tree->physics_step(SceneTree::kPhysicsTickSeconds);
        ++ticks;
    }
    // Back in the pool once 1.5 s have passed, 900 px from where it left.
    EXPECT_NEAR(ticks * SceneTree::kPhysicsTickSeconds, 1.5, 0.02);
    EXPECT_NEAR(bullet->get_global_position().x, 910.0f, 0.05f);

    auto wall = std::make_unique<StaticBody2D>("Wall");
    wall->set_collision_layer(1);
    wall->add_shape(Shape2D::rectangle({4, 40}));
    wall->position = {60, 0};
    tree->current_scene()->add_child(std::move(wall));
    auto* again = dynamic_cast<Bullet*>(pool->take());
    ASSERT_NE(again, nullptr);
    again->spawn(pool, {0, 0}, {1, 0});
    ticks = 0;
    while (again->is_visible() && ticks < 90) {
        tree->physics_step(SceneTree::kPhysicsTickSeconds);
        ++ticks;
    }
    EXPECT_LT(ticks, 12);  // 60 px at 600 px/s, plus the tick the touch is reported on
    EXPECT_LT(again->time(), again->lifetime);
}

}  // namespace
