/*
 * Tests drawing nodes from the outside, through the vertices and draw list they produce and
 * through the conversions between screen and world. Sprites and particles can be tried on their
 * own by calling update_drawing before reading vertices, while the flash and camera tests put
 * nodes in a SceneTree. Camera changes that wait for the tree, such as following a target or being
 * freed, need a frame_step before they are checked. The pointer test also shares the global Input
 * object, which it resets before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/CPUParticles2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite2D.h"

namespace eng {
namespace {

TEST(HitFlash, ActiveDrawsTexturesAsASilhouetteOfTheFlashColour) {
    SceneTree tree;
    auto* s = tree.root()->add_child_new<Sprite2D>();
    s->set_texture(texture_from_image(Image(4, 4, Color(0.2f, 0.3f, 0.4f))));
    s->set_shader_parameter("active", true);
    s->set_shader_parameter("flash_color", Color(1, 0, 0, 1));
    // The modulate's alpha still counts under the flash: 0.5 * 255 = 127.5, which is expected as
    // 128, while the texture's own colour leaves no trace in the vertex.
    s->modulate = Color(1, 1, 1, 0.5f);
    Canvas canvas;
    DrawList list;
    canvas.build(tree, {480, 270}, list);
    ASSERT_EQ(list.ops.size(), 1u);
    EXPECT_TRUE(list.ops[0].flash);
    const DrawVertex& v = list.vertices[0];
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.a, 128);
    s->set_shader_parameter("active", false);
    // Built into the same list, so reading ops[0] also shows that the earlier flashing op was
    // replaced.
    canvas.build(tree, {480, 270}, list);
    EXPECT_FALSE(list.ops[0].flash);
}

TEST(Sprite2D, CentredRegionFramesAndFlips) {
    Sprite2D s;
    s.set_texture(texture_from_image(Image(32, 16)));
    EXPECT_EQ(s.get_rect(), Rect2(-16, -8, 32, 16));
    // Two frames across a 32 pixel texture make each cell 16 wide, and the centred rectangle
    // shrinks to match.
    s.set_hframes(2);
    s.set_frame(1);
    EXPECT_EQ(s.get_rect(), Rect2(-8, -8, 16, 16));
    s.set_flip_h(true);
    s.update_drawing();
    ASSERT_EQ(s.vertices().size(), 6u);
    EXPECT_EQ(s.vertices()[0].pos, Vec2(-8, -8));     // mirrored: the left edge ...
    // Frame 1 covers u from 0.5 to 1, so flipping puts u = 1 at the left edge.
    EXPECT_EQ(s.vertices()[0].uv, Vec2(1.0f, 0.0f));  // ... shows the cell's right texel column
    s.set_centered(false);
    s.set_offset({2, 3});
    EXPECT_EQ(s.get_rect(), Rect2(2, 3, 16, 16));
}

TEST(CPUParticles2D, SameSeedSameParticlesAndOneShotFinishes) {
    auto run = [](uint64_t seed) {
        CPUParticles2D p;
        p.amount = 10;
        p.lifetime = 0.5;
        p.one_shot = true;
        p.spread = 180;
        p.initial_velocity_min = 5;
        p.initial_velocity_max = 50;
        p.random_seed = seed;
        int finished = 0;
        p.finished.connect([&] { ++finished; });
        int peak = 0;
        // 20 steps are a third of a second, less than the 0.5 s lifetime, so there are still live
        // particles whose positions can be compared.
        for (int i = 0; i < 20; ++i) {
            p.step(1.0 / 60.0);
            peak = std::max(peak, p.live_count());
        }
        p.update_drawing();
        std::vector<Vec2> at;
        // Six vertices make one particle, so this takes the first corner of each.
        for (size_t v = 0; v < p.vertices().size(); v += 6) at.push_back(p.vertices()[v].pos);
        // Another full second gives the one-shot burst time to end and its last particles time to
        // die.
        for (int i = 0; i < 60; ++i) {
            p.step(1.0 / 60.0);
            peak = std::max(peak, p.live_count());
        }
        return std::tuple(at, peak, finished, p.is_emitting(), p.live_count());
    };
    auto [a, peak, finished, emitting, live] = run(3);
    auto [b, peak_b, finished_b, emitting_b, live_b] = run(3);
    auto [c, peak_c, finished_c, emitting_c, live_c] = run(4);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(peak, 10);  // never more than `amount`
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(emitting);
    EXPECT_EQ(live, 0);
}

TEST(CPUParticles2D, ColourRampInterpolatesOverTheLife) {
    CPUParticles2D p;
    p.color_ramp = {{0.0f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
    // 0.25 is halfway between the stops at 0 and 0.5. Past the last stop its colour holds, and an
    // empty ramp means white.
    EXPECT_EQ(p.ramp_at(0.25f), Color(0.5f, 0.5f, 0, 1));
    EXPECT_EQ(p.ramp_at(1.5f), Color(0, 0, 1, 0));
    p.color_ramp.clear();
    EXPECT_EQ(p.ramp_at(0.3f), colors::white);
}

TEST(Camera2D, FirstEnabledIsCurrentFollowsItsTargetAndHandsOver) {
    SceneTree tree;
    auto* target = tree.root()->add_child_new<Node2D>();
    auto* first = tree.root()->add_child_new<Camera2D>();
    auto* second = tree.root()->add_child_new<Camera2D>();
    EXPECT_TRUE(first->is_current());
    EXPECT_FALSE(second->is_current());
    second->make_current();
    EXPECT_EQ(Camera2D::current(&tree), second);
    second->set_follow_target(target);
    target->position = {300, 200};
    // The camera takes up its target's position during the frame step, not when the target is set
    // or moved.
    tree.frame_step(1.0 / 60.0);
    EXPECT_EQ(second->get_global_position(), Vec2(300, 200));
    second->zoom = {2, 2};
    // Zoomed around the view's centre: x = 240 + (310 - 300) * 2 = 260, y = 135.
    EXPECT_EQ(Canvas::world_to_screen(&tree, {310, 200}), Vec2(260, 135));
    second->queue_free();
    tree.frame_step(1.0 / 60.0);
    // The first camera is still in the tree but does not take over by itself; with none current,
    // screen and world coordinates coincide.
    EXPECT_EQ(Camera2D::current(&tree), nullptr);
    EXPECT_EQ(Canvas::world_to_screen(&tree, {5, 6}), Vec2(5, 6));
}

TEST(Camera2D, ThePointersWorldPositionGoesThroughTheCurrentCamera) {
    Input::get().reset();
    {
        // The inner block destroys the tree and its camera before Input is reset for the tests
        // that follow.
        SceneTree tree;
        auto* cam = tree.root()->add_child_new<Camera2D>();
        cam->position = {100, 50};
        Input::get().parse_event(InputEvent::mouse_motion({240, 135}));  // the view's centre
        EXPECT_EQ(Input::get().pointer_world_position(), Vec2(100, 50));
        cam->zoom = {2, 2};
        Input::get().parse_event(InputEvent::mouse_motion({260, 135}));
        // 20 pixels right of the centre at zoom 2 is 10 world units: 100 + 10 = 110.
        EXPECT_EQ(Input::get().pointer_world_position(), Vec2(110, 50));
        cam->queue_free();
        tree.frame_step(1.0 / 60.0);
        EXPECT_EQ(Input::get().pointer_world_position(), Vec2(260, 135));  // no camera: the view is the world
    }
    Input::get().reset();
}

}  // namespace
}  // namespace eng
