/*
 * Builds a room world through a shared fixture, puts one prop and a few bodies in it, and checks
 * what the prop does as time advances. A test adds its nodes to `w.game_scene`, moves the clock
 * with `w.step` or `w.run_seconds`, then reads the prop's own state. Requests that the prop sends
 * outward, such as sounds or transitions, are read back by name from `w.asked`. Damage takes
 * another path: the fighters of a test write into the fixture's one `hits` vector, so its order is
 * the order of the strikes.
 */
#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/render/AnimationPlayer.h"
#include "scenes/characters/Character.h"
#include "scenes/rooms/RoomLabel.h"
#include "scenes/rooms/props/Door.h"
#include "scenes/rooms/props/Merchant.h"
#include "scenes/rooms/props/Spikes.h"
#include "scenes/rooms/props/Stairs.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;

namespace {

struct Hit {
    std::string who;
    uint64_t tick;
    int units;
    Vec2 dir;
    int force;
};

// A fighter that notes every plain hit it takes and loses nothing.
class HitTaker : public Character {
public:
    HitTaker(const char* name, std::vector<Hit>& hits) : Character(name), hits_(hits) {}
    void take_damage(int units, Vec2 dir, int force) override {
        // The physics tick is stored so that a test can measure the gap between two strikes. The
        // base method is not called, so health never ends a long run early.
        hits_.push_back({get_name(), get_tree()->step_info().physics_ticks, units, dir, force});
    }

private:
    std::vector<Hit>& hits_;
};

class RoomProps : public ::testing::Test {
protected:
    // A body on `layer`: a fighter that takes hits, or a plain body that takes none.
    eng::CharacterBody2D* body(const char* name, Vec2 at, uint32_t layer, bool flying = false,
                               bool fighter = true) {
        eng::CharacterBody2D* b = fighter ? w.game_scene->add_child_new<HitTaker>(name, hits)
                                          : w.game_scene->add_child_new<eng::CharacterBody2D>(name);
        // A plain body has no `flying` flag, so the cast skips it.
        if (auto* c = dynamic_cast<Character*>(b)) c->flying = flying;
        b->set_collision_layer(layer);
        // With an empty mask the body seeks no collisions of its own; its layer is what a prop
        // detects.
        b->set_collision_mask(0);
        b->add_shape(eng::Shape2D::circle(4.0f));
        b->position = at;
        return b;
    }
    qvtest::RoomTestWorld w;
    std::vector<Hit> hits;
};

TEST_F(RoomProps, DoorOpensWithItsSoundAndClosesSilently) {
    auto* door = w.game_scene->add_child_new<Door>();
    ASSERT_TRUE(door->animation_player()->has_animation("open"));
    ASSERT_TRUE(door->animation_player()->has_animation("RESET"));
    EXPECT_FALSE(door->gate_shape()->is_disabled());
    door->open();
    w.step();
    EXPECT_TRUE(door->is_open());
    EXPECT_TRUE(door->gate_shape()->is_disabled());
    door->close();
    w.step();
    EXPECT_FALSE(door->is_open());
    EXPECT_FALSE(door->gate_shape()->is_disabled());
    // One entry after both an open and a close shows that closing asked for no sound.
    EXPECT_EQ(w.asked.args("play_sfx"), (std::vector<std::string>{"door_open"}));
}

TEST_F(RoomProps, SpikesStrikeOneBodyPerIntervalAndSpareFliers) {
    auto* spikes = w.game_scene->add_child_new<Spikes>();
    spikes->position = {100, 100};
    body("Walker", {102, 100}, 4);
    body("Player", {98, 100}, 2);
    body("Bat", {100, 101}, 4, true);
    w.step();
    spikes->animation_player()->stop(false);  // hold the spikes out
    spikes->shape()->set_disabled(false);
    // Two seconds are 120 ticks. Strikes 45 ticks apart fit three times (offsets 0, 45 and 90),
    // and a fourth would need offset 135.
    w.run_seconds(2.0);
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NE(hits[i].who, "Bat");
        EXPECT_EQ(hits[i].units, 1);
        EXPECT_EQ(hits[i].force, 300);
        if (i > 0) {
            EXPECT_EQ(hits[i].tick - hits[i - 1].tick, 45u) << "0.75 s at 60 ticks a second";
        }
    }
    EXPECT_EQ(hits[0].who, "Walker");  // the first in overlap order
    // The push points from the spikes to the body: Walker stands at x 102 against 100, so the unit
    // direction is +x.
    EXPECT_NEAR(hits[0].dir.x, 1.0f, 1e-5);
}

TEST_F(RoomProps, SpikesPierceOnTheirOwnCycle) {
    auto* spikes = w.game_scene->add_child_new<Spikes>();
    body("Walker", {0, 0}, 4);
    w.run_seconds(0.5);
    EXPECT_TRUE(hits.empty()) << "the spikes are down";
    EXPECT_TRUE(spikes->shape()->is_disabled());
    // Here the animation is left running, so the shape goes in and out by itself. Two full cycles
    // give two strikes, whatever the phase left by the first half second.
    w.run_seconds(Spikes::PIERCE_LENGTH * 2);
    EXPECT_EQ(hits.size(), 2u) << "one strike each time they stand out";
}

TEST_F(RoomProps, SpikesNeedABodyThatTakesDamage) {
    auto* spikes = w.game_scene->add_child_new<Spikes>();
    auto* rock = body("Rock", {0, 0}, 4, false, false);
    EXPECT_FALSE(spikes->can_hurt(rock));
    auto* walker = static_cast<Character*>(body("Walker", {0, 0}, 4));
    EXPECT_TRUE(spikes->can_hurt(walker));
    // Changing the flag on the same body shows that `can_hurt` reads it at the moment of the call.
    walker->flying = true;
    EXPECT_FALSE(spikes->can_hurt(walker));
}

TEST_F(RoomProps, StairsFireOnceForThePlayerOnly) {
    SavedData& d = SavedData::get();
    d.num_floor = 4;
    d.floor_seed = 99;
    d.resume_same_floor = true;
    // The saved floor state starts out dirty, so the checks at the end can tell a reset from a
    // value that was never set.
    d.floor_key_collected = d.floor_chest_opened = d.floor_shop_used = true;
    auto* stairs = w.game_scene->add_child_new<Stairs>();
    auto* enemy = body("Enemy", {0, 0}, 4);
    // The handler is called directly, so this test needs no physics overlap.
    stairs->_on_Stairs_body_entered(enemy);
    EXPECT_TRUE(w.asked.args("start_transition_to").empty());
    auto* player = w.add_player({0, 0});
    stairs->_on_Stairs_body_entered(player);
    // The second entry comes before any step, so the guard against a double transition must
    // already hold within the same tick.
    stairs->_on_Stairs_body_entered(player);
    w.step(3);
    EXPECT_EQ(w.asked.args("start_transition_to"), (std::vector<std::string>{"scenes/Game"}));
    EXPECT_TRUE(stairs->shape()->is_disabled());
    EXPECT_EQ(d.floor_seed, 0);
    EXPECT_EQ(d.num_floor, 4);
    EXPECT_FALSE(d.resume_same_floor || d.floor_key_collected || d.floor_chest_opened || d.floor_shop_used);
}

TEST_F(RoomProps, StairsNoticeThePlayerWalkingOntoThem) {
    auto transitions = [this] { return w.asked.count("start_transition_to"); };
    auto* stairs = w.game_scene->add_child_new<Stairs>();
    stairs->position = {0, 0};
    auto* player = w.add_player({60, 0});
    player->set_collision_mask(0);
    w.step(2);
    EXPECT_EQ(transitions(), 0u);
    // The player jumps from 60 px away to 2 px, so the transition comes from real overlap
    // detection and not from a direct call.
    player->set_global_position({2, 0});
    w.step(3);
    EXPECT_EQ(transitions(), 1u);
}

TEST_F(RoomProps, MerchantHintAndClicks) {
    auto shops = [this] { return int(w.asked.count("open_shop")); };
    auto clicks = [this] { return int(w.asked.count("click")); };
    auto* merchant = w.game_scene->add_child_new<Merchant>();
    merchant->position = {200, 100};
    auto* player = w.add_player({200 + 53, 100});
    w.step();
    EXPECT_FALSE(merchant->hint()->is_visible());
    // The hint's edge lies between 52 and 53 px from the merchant.
    player->set_global_position({200 + 52, 100});
    w.step();
    EXPECT_TRUE(merchant->hint()->is_visible());

    // Without a camera, view positions are world positions.
    auto press = [&](eng::InputEvent ev) {
        w.tree->push_input(ev);
        // `handled` is read from the pushed event itself and tells whether some node consumed the
        // press.
        return ev.handled;
    };
    EXPECT_FALSE(press(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, {227, 100})));
    EXPECT_EQ(shops(), 0);
    // A touch reaches further than the mouse: 29 px to the side is accepted here, while the mouse
    // press at 27 px was refused.
    EXPECT_TRUE(press(eng::InputEvent::touch(0, true, {229, 100})));
    EXPECT_EQ(shops(), 1);
    EXPECT_TRUE(press(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, {210, 110})));
    EXPECT_EQ(shops(), 2);
    // The count equals the shops opened, so the refused press made no click sound.
    EXPECT_EQ(clicks(), 2);
    w.tree->set_paused(true);
    // The press is right on the merchant, so only the pause can explain the refusal.
    EXPECT_FALSE(press(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, {200, 100})));
    EXPECT_EQ(shops(), 2);
}

}  // namespace
