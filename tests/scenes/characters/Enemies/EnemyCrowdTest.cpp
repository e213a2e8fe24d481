#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/SceneTree.h"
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
    for (int i = 0; i < 6; ++i) add(turned, {spot(rng), spot(rng)}, true);
    for (int i = 0; i < 6; ++i) add(scene, room->to_global({spot(rng), spot(rng)}), true);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (eng::Vec2 far : {eng::Vec2{nan, 0}, eng::Vec2{0, inf}, eng::Vec2{1e20f, 0}, eng::Vec2{-5e14f, 3}})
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
