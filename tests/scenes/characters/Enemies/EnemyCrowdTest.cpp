#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyCrowd.h"

using game::EnemyCrowd;

namespace {

// What a look must find: every other 2D member of the group whose square distance from `here`
// is under REACH squared or not a finite number, in the group's order.
std::vector<const eng::Node2D*> measured(eng::SceneTree& tree, const eng::Node2D& self, eng::Vec2 here) {
    std::vector<const eng::Node2D*> out;
    for (eng::Node* n : tree.get_nodes_in_group(game::EnemyController::GROUP)) {
        auto* other = dynamic_cast<const eng::Node2D*>(n);
        if (!other || other == &self) continue;
        const float d2 = (here - other->get_global_position()).length_squared();
        if (d2 < EnemyCrowd::REACH * EnemyCrowd::REACH || !std::isfinite(d2)) out.push_back(other);
    }
    return out;
}

std::vector<const eng::Node2D*> looked(eng::SceneTree& tree, const eng::Node2D& self, eng::Vec2 here) {
    std::vector<uint32_t> places;
    EnemyCrowd::shared().look(tree, self, here, places);
    std::vector<const eng::Node2D*> out;
    for (uint32_t p : places) out.push_back(EnemyCrowd::shared().member(p));
    return out;
}

// A member that looks as its tick starts, as a walking enemy does, then walks on, within 80 px
// of its home.
struct Walker : eng::Node2D {
    using Node2D::Node2D;
    eng::Vec2 step, home;
    bool looks = true;
    int* looks_done = nullptr;
    int* found = nullptr;
    void _physics_process(double) override {
        if (looks) {
            const eng::Vec2 here = get_global_position();
            const auto want = measured(*get_tree(), *this, here);
            EXPECT_EQ(looked(*get_tree(), *this, here), want) << get_name();
            ++*looks_done;
            *found += int(want.size());
        }
        // Long strides that stay within the crowd's square, so members cross cells all the time.
        position += step;
        if (std::abs(position.x - home.x) > 80.0f) step.x = -step.x;
        if (std::abs(position.y - home.y) > 80.0f) step.y = -step.y;
    }
};

}  // namespace

TEST(EnemyCrowdTest, EveryLookFindsWhatMeasuringEveryMemberFinds) {
    eng::SceneTree tree;
    std::mt19937 rng{77};
    auto scene_owned = std::make_unique<eng::Node2D>("Scene");
    eng::Node2D* scene = scene_owned.get();
    tree.set_current_scene(std::move(scene_owned));
    auto* room = scene->add_child_new<eng::Node2D>("Room");
    room->position = {1000.25f, -40.5f};
    auto* turned = scene->add_child_new<eng::Node2D>("Turned");
    turned->position = {1100.0f, 0.0f};
    turned->rotation = 0.4f;
    int looks = 0, found = 0;
    std::uniform_real_distribution<float> spot(-70.0f, 70.0f), pace(-40.0f, 40.0f);
    auto add = [&](eng::Node* parent, eng::Vec2 at, bool moving) {
        auto* w = parent->add_child_new<Walker>("Walker");
        w->position = w->home = at;
        w->step = moving ? eng::Vec2{pace(rng), pace(rng)} : eng::Vec2{};
        w->looks_done = &looks;
        w->found = &found;
        w->add_to_group(game::EnemyController::GROUP);
        return w;
    };
    // A dense crowd in the shifted room, some standing, a few under a turned holder and the
    // scene itself, and members no grid cell holds.
    std::vector<Walker*> crowd;
    for (int i = 0; i < 60; ++i) crowd.push_back(add(room, {spot(rng), spot(rng)}, i % 4 != 0));
    // A clump standing in one cell, that the others walk through.
    for (int i = 0; i < 12; ++i) add(room, {3.0f + float(i % 4) * 6.0f, 3.0f + float(i / 4) * 6.0f}, false);
    // A long row of members that never look, so that the next looker stands well past the last.
    for (int i = 0; i < 20; ++i) add(room, {spot(rng), spot(rng)}, i % 2 == 0)->looks = false;
    for (int i = 0; i < 6; ++i) add(turned, {spot(rng), spot(rng)}, true);
    for (int i = 0; i < 6; ++i) add(scene, room->to_global({spot(rng), spot(rng)}), true);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Not numbers, past the grid's reach, and in it but far from the others (a cell of its own
    // outside the room's window).
    for (eng::Vec2 far : {eng::Vec2{nan, 0}, eng::Vec2{0, inf}, eng::Vec2{1e20f, 0}, eng::Vec2{-5e14f, 3},
                          eng::Vec2{3e9f, -7}})
        add(room, far, false)->looks = false;
    for (int i = 0; i < 30; ++i) crowd.push_back(add(scene, room->to_global({spot(rng), spot(rng)}), true));

    for (int t = 0; t < 40; ++t) {
        tree.physics_step(eng::SceneTree::kPhysicsTickSeconds);
        // Between ticks: one jumps across the crowd, the room shifts, one joins, one leaves.
        crowd[size_t(t) % 40]->position = {spot(rng), spot(rng)};
        room->position += eng::Vec2{0.75f, -0.5f};
        if (t % 5 == 0) crowd.push_back(add(room, {spot(rng), spot(rng)}, true));
        if (t % 7 == 3) {
            crowd[40]->queue_free();
            crowd.erase(crowd.begin() + 40);
        }
        // And a look outside any tick after a move by hand.
        crowd[5]->position += eng::Vec2{12.0f, 0};
        EXPECT_EQ(looked(tree, *crowd[9], crowd[9]->get_global_position()),
                  measured(tree, *crowd[9], crowd[9]->get_global_position()));
    }
    EXPECT_GT(looks, 3000);
    EXPECT_GT(found, looks);  // the crowd is dense: most looks find several
}

namespace {

bool same_bits(eng::Vec2 a, eng::Vec2 b) {
    return eng::float_bits(a.x) == eng::float_bits(b.x) &&
           eng::float_bits(a.y) == eng::float_bits(b.y);
}

// A member that looks as its tick starts and checks where the look says each one found stands
// against where that one stands, bit for bit, then takes a step.
struct PlaceChecker : eng::Node2D {
    using Node2D::Node2D;
    eng::Vec2 step;
    int* checked = nullptr;
    void _physics_process(double) override {
        std::vector<uint32_t> places;
        EnemyCrowd::shared().look(*get_tree(), *this, get_global_position(), places);
        for (uint32_t p : places) {
            const eng::Vec2 want = EnemyCrowd::shared().member(p)->get_global_position();
            EXPECT_TRUE(same_bits(EnemyCrowd::shared().global_position(p), want))
                << get_name() << " sees " << EnemyCrowd::shared().member(p)->get_name();
            ++*checked;
        }
        position += step;
        step = -step;
    }
};

}  // namespace

TEST(EnemyCrowdTest, TheLookTellsWhereEachFoundMemberStandsAsItsNodeWouldSay) {
    eng::SceneTree tree;
    auto scene_owned = std::make_unique<eng::Node2D>("Scene");
    eng::Node2D* scene = scene_owned.get();
    tree.set_current_scene(std::move(scene_owned));
    scene->position = {-0.0f, 0.3f};
    // Shifts large enough that carrying a position through them one by one rounds otherwise
    // than adding their sum, a turned and scaled holder, and members on a signed zero.
    auto* floor = scene->add_child_new<eng::Node2D>("Floor");
    floor->position = {1000.1f, -333.3f};
    auto* room = floor->add_child_new<eng::Node2D>("Room");
    room->position = {0.7f, 16777.3f};
    auto* turned = scene->add_child_new<eng::Node2D>("Turned");
    turned->position = {1000.0f, 16444.0f};
    turned->rotation = 0.3f;
    turned->scale = {1.25f, 0.8f};
    int checked = 0;
    auto add = [&](eng::Node2D* holder, eng::Vec2 at, eng::Vec2 step) {
        auto* m = holder->add_child_new<PlaceChecker>("Member" + std::to_string(checked++));
        m->position = holder == room ? at : holder->to_local(room->to_global(at));
        m->step = step;
        m->checked = &checked;
        m->add_to_group(game::EnemyController::GROUP);
        return m;
    };
    add(room, {-0.0f, 0.0f}, {0.37f, -0.11f});
    add(room, {0.0f, -0.0f}, {});
    for (int i = 0; i < 8; ++i) add(room, {float(i) * 2.9f - 11.0f, float(i % 3) * 3.1f}, {0.5f, 0.25f});
    for (int i = 0; i < 3; ++i) add(turned, {float(i) * 4.0f, 5.0f}, {0.1f, 0.0f});
    for (int i = 0; i < 3; ++i) add(scene, {float(i) * -3.0f, -4.0f}, {0.0f, 0.2f});
    checked = 0;
    for (int t = 0; t < 6; ++t) {
        tree.physics_step(eng::SceneTree::kPhysicsTickSeconds);
        room->position += eng::Vec2{0.01f, -0.03f};  // between ticks
    }
    EXPECT_GT(checked, 6 * 17 * 8);  // a tight crowd: every look finds most of the others
}
