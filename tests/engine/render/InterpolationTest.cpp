#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/core/SceneTree.h"
#include "engine/math/MathUtil.h"
#include "engine/os/MainLoop.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/Node2D.h"
#include "null/NullPlatform.h"

namespace eng {
namespace {

constexpr double kTick = SceneTree::kPhysicsTickSeconds;

// Moves 12 px to the right on every tick.
struct Walker : Node2D {
    using Node2D::Node2D;
    void _physics_process(double) override { position.x += 12.0f; }
};

float drawn_x(const Node2D* n, float f) { return n->get_draw_global_transform(f).origin.x; }

TEST(Interpolation, AMovedNodeIsDrawnBetweenItsTickStates) {
    SceneTree tree;
    auto* w = tree.root()->add_child_new<Walker>();
    w->position = {100, 40};
    tree.physics_step(kTick);  // entered before this tick: 100 -> 112
    EXPECT_FLOAT_EQ(drawn_x(w, 0.0f), 100.0f);
    EXPECT_FLOAT_EQ(drawn_x(w, 0.25f), 103.0f);
    EXPECT_FLOAT_EQ(drawn_x(w, 0.5f), 106.0f);
    EXPECT_EQ(drawn_x(w, 1.0f), 112.0f);  // the tick's own state, exactly
    EXPECT_EQ(w->get_draw_transform(1.0f).origin, w->get_transform().origin);
    tree.physics_step(kTick);
    EXPECT_FLOAT_EQ(drawn_x(w, 0.5f), 118.0f);
    EXPECT_FLOAT_EQ(w->get_draw_global_transform(0.5f).origin.y, 40.0f);
}

// How each way of placing a node outside the tick's motion is drawn right after: at its new
// place, never part of the way there.
struct PlaceCase {
    const char* name;
    std::function<void(SceneTree&, Walker*&)> act;
    float expect_at_quarter;  // drawn x at a quarter of a tick past the last; below 0: where it is
};

const PlaceCase kPlaceCases[] = {
    {"moved between ticks (frame code)",
     [](SceneTree& t, Walker*& w) {
         t.physics_step(kTick);  // 0 -> 12
         w->position.x = 500;
     },
     500.0f},
    {"moved between ticks, then a tick moves it",
     [](SceneTree& t, Walker*& w) {
         t.physics_step(kTick);
         w->position.x = 500;
         t.physics_step(kTick);  // 500 -> 512
     },
     503.0f},
    {"placed as it enters during a tick",
     [](SceneTree& t, Walker*& w) {
         struct Spawner : Node2D {
             Walker** out = nullptr;
             void _physics_process(double) override {
                 if (*out) return;
                 auto* n = get_parent()->add_child_new<Walker>("Spawned");
                 n->position.x = 300;  // set after entering, within the same tick
                 *out = n;
             }
         };
         w = nullptr;
         t.root()->add_child_new<Spawner>()->out = &w;
         t.physics_step(kTick);
     },
     -1.0f},
    {"teleported inside a tick with a reset",
     [](SceneTree& t, Walker*& w) {
         struct Teleporter : Node2D {
             Walker* target = nullptr;
             void _physics_process(double) override {
                 target->position.x = 700;
                 target->reset_interpolation();
             }
         };
         auto* tp = t.root()->add_child_new<Teleporter>();
         tp->target = w;
         t.root()->move_child(tp, 0);  // before the walker: the walker moves on from 700
         t.physics_step(kTick);
     },
     712.0f},
    {"teleported between ticks with a reset",
     [](SceneTree& t, Walker*& w) {
         t.physics_step(kTick);
         w->position.x = 900;
         w->reset_interpolation();
     },
     900.0f},
    {"re-entering the tree",
     [](SceneTree& t, Walker*& w) {
         t.physics_step(kTick);
         auto owned = t.root()->remove_child(w);
         w->position.x = 50;
         t.root()->add_child(std::move(owned));
         t.physics_step(kTick);  // 50 -> 62
     },
     53.0f},
};

TEST(Interpolation, NodesPlacedOutsideTheTicksAreDrawnAtTheirNewPlace) {
    for (const PlaceCase& c : kPlaceCases) {
        SCOPED_TRACE(c.name);
        SceneTree tree;
        auto* w = tree.root()->add_child_new<Walker>();
        c.act(tree, w);
        ASSERT_NE(w, nullptr);
        EXPECT_FLOAT_EQ(drawn_x(w, 0.25f), c.expect_at_quarter < 0.0f ? w->position.x : c.expect_at_quarter);
        if (c.expect_at_quarter < 0.0f) {
            EXPECT_GE(w->position.x, 300.0f);
        }
    }
}

TEST(Interpolation, ChildrenAndTheCameraFollowTheirParentBetweenTicks) {
    SceneTree tree;
    auto* w = tree.root()->add_child_new<Walker>();
    auto* child = w->add_child_new<Node2D>();
    child->position = {0, -8};
    auto* cam = w->add_child_new<Camera2D>();
    tree.physics_step(kTick);  // 0 -> 12
    EXPECT_FLOAT_EQ(drawn_x(child, 0.5f), 6.0f);
    // The view centres the camera's in-between place; at 1 it is the plain view.
    EXPECT_FLOAT_EQ(cam->get_view_transform(0.5f).origin.x, 240.0f - 6.0f);
    EXPECT_EQ(cam->get_view_transform(1.0f).origin, cam->get_view_transform().origin);
    EXPECT_EQ(Canvas::world_view(&tree, 0.5f).origin, cam->get_view_transform(0.5f).origin);
}

TEST(Interpolation, AShapeIsNotRecordedSoWhatHangsUnderItFollowsOnlyItsHolder) {
    // A walker holds a shape that its tick slides 4 px along, with a mark under the shape: the
    // walker's own move is drawn part of the way, the shape's stands where the tick left it.
    struct Sliding : Walker {
        using Walker::Walker;
        CollisionShape2D* shape = nullptr;
        void _physics_process(double dt) override {
            Walker::_physics_process(dt);
            shape->position.x += 4.0f;
        }
    };
    SceneTree tree;
    auto* w = tree.root()->add_child_new<Sliding>();
    w->shape = w->add_child_new<CollisionShape2D>();
    auto* mark = w->shape->add_child_new<Node2D>();
    tree.physics_step(kTick);  // the walker 0 -> 12, the shape 0 -> 4 beneath it
    EXPECT_FLOAT_EQ(drawn_x(w, 0.5f), 6.0f);
    EXPECT_FLOAT_EQ(drawn_x(mark, 0.5f), 6.0f + 4.0f);
    EXPECT_FLOAT_EQ(drawn_x(mark, 1.0f), 16.0f);
}

TEST(Interpolation, TurnsTheShortWayAcrossAHalfTurn) {
    struct Turner : Node2D {
        void _physics_process(double) override { rotation = 3.0f; }
    };
    SceneTree tree;
    auto* t = tree.root()->add_child_new<Turner>();
    t->rotation = -3.0f;
    tree.physics_step(kTick);
    // From -3 to 3 rad the short way passes pi, not 0.
    float mid = t->get_draw_transform(0.5f).get_rotation();
    EXPECT_NEAR(std::abs(mid), std::numbers::pi_v<float>, 1e-3f);
}

// Every 2D node's tick states are its own, whatever comes and goes around it, and a drawn pose
// is exactly the straight blend of the two (kinds with fields of their own included).
TEST(Interpolation, EachNodeKeepsItsOwnTickStatesAsOthersComeAndGo) {
    struct Mover : Node2D {
        Vec2 step;
        float turn = 0.0f;
        double extra = 0.0;  // fields of a kind's own after the node's
        Vec2 was_position, was_scale;
        float was_rotation = 0.0f;
        void _physics_process(double) override {
            was_position = position;
            was_rotation = rotation;
            was_scale = scale;
            position += step;
            rotation += turn;
            scale = scale * 1.5f;
            extra += 1.0;
        }
    };
    SceneTree tree;
    std::vector<Mover*> movers;
    for (int i = 0; i < 8; ++i) {
        auto* m = tree.root()->add_child_new<Mover>();
        m->position = {10.0f * float(i), -3.0f * float(i)};
        m->step = {1.25f + float(i), 0.5f * float(i)};
        m->turn = 0.1f * float(i);
        movers.push_back(m);
    }
    tree.physics_step(kTick);
    // Leaving and coming in move other nodes' places in the tree's list of recorders.
    for (int gone : {1, 4, 0}) tree.root()->remove_child(movers[size_t(gone)]).reset();
    auto* late = tree.root()->add_child_new<Mover>();
    late->step = {7, 7};
    for (int i = 0; i < 3; ++i) tree.physics_step(kTick);
    for (Mover* m : {movers[2], movers[3], movers[5], movers[6], movers[7], late}) {
        const Vec2 to = m->position, from = m->was_position;
        const float rot_to = m->rotation, rot_from = m->was_rotation;
        const Vec2 scale_to = m->scale, scale_from = m->was_scale;
        for (float f : {0.0f, 0.25f, 0.5f, 0.875f}) {
            SCOPED_TRACE(f);
            const Transform2D drawn = m->get_draw_transform(f);
            const Transform2D expect = Transform2D::from_parts(
                from.lerp(to, f), float(lerp_angle(rot_from, rot_to, f)), scale_from.lerp(scale_to, f));
            EXPECT_EQ(drawn.origin, expect.origin);
            EXPECT_EQ(drawn.x, expect.x);
            EXPECT_EQ(drawn.y, expect.y);
        }
        EXPECT_EQ(m->get_draw_transform(1.0f).origin, m->position);
    }
}

// The canvas draws at the tree's share of a tick; at 1 the draw list is exactly the plain one.
TEST(Interpolation, TheCanvasDrawsAtTheTreesFraction) {
    struct Dot : Walker {
        void _draw() override { draw_rect(Rect2(0, 0, 1, 1), colors::white); }
    };
    SceneTree tree;
    auto* d = tree.root()->add_child_new<Dot>();
    d->position = {30, 20};
    tree.physics_step(kTick);  // 30 -> 42
    Canvas canvas;
    DrawList list;
    canvas.build(tree, {480, 270}, list);
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_EQ(list.vertices[0].pos.x, 42.0f);
    tree.set_draw_fraction(0.5);
    canvas.build(tree, {480, 270}, list);
    EXPECT_EQ(list.vertices[0].pos.x, 36.0f);
}

TEST(Interpolation, TheLoopGivesTheShareOfATickLeftOnAWindowAndNoneHeadless) {
    NullPlatform platform;
    SceneTree tree;
    MainLoop loop(platform, tree);
    EXPECT_FALSE(loop.interpolation());  // headless: every frame shows its tick's own state
    loop.step(1.25 * kTick);
    EXPECT_EQ(tree.step_info().draw_fraction, 1.0);
    EXPECT_NEAR(loop.tick_fraction(), 0.25, 1e-9);
    loop.set_interpolation(true);
    loop.step(0.5 * kTick);  // 0.75 of a tick left, no tick
    EXPECT_EQ(loop.physics_ticks(), 1u);
    EXPECT_NEAR(tree.step_info().draw_fraction, 0.75, 1e-9);
    loop.step(0.5 * kTick);  // a tick, then a quarter left
    EXPECT_EQ(loop.physics_ticks(), 2u);
    EXPECT_NEAR(tree.step_info().draw_fraction, 0.25, 1e-9);
}

}  // namespace
}  // namespace eng
