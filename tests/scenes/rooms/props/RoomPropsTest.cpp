#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/render/AnimationPlayer.h"
#include "scenes/rooms/RoomLabel.h"
#include "scenes/rooms/props/Door.h"
#include "scenes/rooms/props/Merchant.h"
#include "scenes/rooms/props/Spikes.h"
#include "scenes/rooms/props/Stairs.h"
#include "scenes/rooms/variety/RunInteractable.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;

namespace {

class RoomProps : public ::testing::Test {
protected:
    eng::CharacterBody2D* body(const char* name, Vec2 at, uint32_t layer, bool flying = false) {
        auto* b = w.game_scene->add_child_new<eng::CharacterBody2D>(name);
        b->set_collision_layer(layer);
        b->set_collision_mask(0);
        b->add_shape(eng::Shape2D::circle(4.0f));
        b->position = at;
        b->set_meta("flying", flying);
        return b;
    }
    void hurt_everyone() {
        auto& p = RoomPartners::get();
        p.offers_take_damage = [](eng::Node&) { return true; };
        p.is_flying = [](eng::Node& n) { return n.get_meta("flying", false).to_bool(); };
        p.take_damage = [this](eng::Node& n, int units, Vec2 dir, int force) {
            hits.push_back({n.get_name(), w.tree->step_info().physics_ticks, units, dir, force});
        };
    }
    struct Hit {
        std::string who;
        uint64_t tick;
        int units;
        Vec2 dir;
        int force;
    };
    qvtest::RoomTestWorld w;
    std::vector<Hit> hits;
};

TEST_F(RoomProps, DoorOpensWithItsSoundAndClosesSilently) {
    std::vector<std::string> sounds;
    RoomPartners::get().play_sfx = [&](const std::string& k) { sounds.push_back(k); };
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
    EXPECT_EQ(sounds, (std::vector<std::string>{"door_open"}));
}

TEST_F(RoomProps, SpikesStrikeOneBodyPerIntervalAndSpareFliers) {
    hurt_everyone();
    auto* spikes = w.game_scene->add_child_new<Spikes>();
    spikes->position = {100, 100};
    body("Walker", {102, 100}, 4);
    body("Player", {98, 100}, 2);
    body("Bat", {100, 101}, 4, true);
    w.step();
    spikes->animation_player()->stop(false);  // hold the spikes out
    spikes->shape()->set_disabled(false);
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
    EXPECT_NEAR(hits[0].dir.x, 1.0f, 1e-5);
}

TEST_F(RoomProps, SpikesPierceOnTheirOwnCycle) {
    hurt_everyone();
    auto* spikes = w.game_scene->add_child_new<Spikes>();
    body("Walker", {0, 0}, 4);
    w.run_seconds(0.5);
    EXPECT_TRUE(hits.empty()) << "the spikes are down";
    EXPECT_TRUE(spikes->shape()->is_disabled());
    w.run_seconds(Spikes::PIERCE_LENGTH * 2);
    EXPECT_EQ(hits.size(), 2u) << "one strike each time they stand out";
}

TEST_F(RoomProps, SpikesNeedABodyThatTakesDamage) {
    auto* spikes = w.game_scene->add_child_new<Spikes>();
    auto* rock = body("Rock", {0, 0}, 4);
    EXPECT_FALSE(spikes->can_hurt(rock));
    hurt_everyone();
    EXPECT_TRUE(spikes->can_hurt(rock));
    rock->set_meta("flying", true);
    EXPECT_FALSE(spikes->can_hurt(rock));
}

TEST_F(RoomProps, StairsFireOnceForThePlayerOnly) {
    std::vector<std::string> transitions;
    RoomPartners::get().start_transition_to = [&](const std::string& p) { transitions.push_back(p); };
    SavedData& d = SavedData::get();
    d.num_floor = 4;
    d.floor_seed = 99;
    d.resume_same_floor = true;
    d.floor_key_collected = d.floor_chest_opened = d.floor_shop_used = true;
    auto* stairs = w.game_scene->add_child_new<Stairs>();
    auto* enemy = body("Enemy", {0, 0}, 4);
    stairs->_on_Stairs_body_entered(enemy);
    EXPECT_TRUE(transitions.empty());
    auto* player = w.add_player({0, 0});
    stairs->_on_Stairs_body_entered(player);
    stairs->_on_Stairs_body_entered(player);
    w.step(3);
    EXPECT_EQ(transitions, (std::vector<std::string>{"scenes/Game"}));
    EXPECT_TRUE(stairs->shape()->is_disabled());
    EXPECT_EQ(d.floor_seed, 0);
    EXPECT_EQ(d.num_floor, 4);
    EXPECT_FALSE(d.resume_same_floor || d.floor_key_collected || d.floor_chest_opened || d.floor_shop_used);
}

TEST_F(RoomProps, StairsNoticeThePlayerWalkingOntoThem) {
    int transitions = 0;
    RoomPartners::get().start_transition_to = [&](const std::string&) { ++transitions; };
    auto* stairs = w.game_scene->add_child_new<Stairs>();
    stairs->position = {0, 0};
    auto* player = w.add_player({60, 0});
    player->set_collision_mask(0);
    w.step(2);
    EXPECT_EQ(transitions, 0);
    player->set_global_position({2, 0});
    w.step(3);
    EXPECT_EQ(transitions, 1);
}

TEST_F(RoomProps, MerchantHintAndClicks) {
    int shops = 0, clicks = 0;
    RoomPartners::get().open_shop = [&](eng::Node&) { ++shops; };
    RoomPartners::get().ui_click = [&] { ++clicks; };
    auto* merchant = w.game_scene->add_child_new<Merchant>();
    merchant->position = {200, 100};
    auto* player = w.add_player({200 + 53, 100});
    w.step();
    EXPECT_FALSE(merchant->hint()->is_visible());
    player->set_global_position({200 + 52, 100});
    w.step();
    EXPECT_TRUE(merchant->hint()->is_visible());

    // Without a camera, view positions are world positions.
    auto press = [&](eng::InputEvent ev) {
        w.tree->push_input(ev);
        return ev.handled;
    };
    EXPECT_FALSE(press(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, {227, 100})));
    EXPECT_EQ(shops, 0);
    EXPECT_TRUE(press(eng::InputEvent::touch(0, true, {229, 100})));
    EXPECT_EQ(shops, 1);
    EXPECT_TRUE(press(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, {210, 110})));
    EXPECT_EQ(shops, 2);
    EXPECT_EQ(clicks, 2);
    w.tree->set_paused(true);
    EXPECT_FALSE(press(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, {200, 100})));
    EXPECT_EQ(shops, 2);
}

TEST_F(RoomProps, RunInteractableStandsWithItsLabelAndPrompt) {
    int opened = 0;
    RoomPartners::get().open_run_event = [&](eng::Node&) { ++opened; };
    auto* event = w.game_scene->add_child_new<RunInteractable>();
    event->position = {50, 50};
    event->setup("corridor_altar", nullptr, "ALTAR", {0.76f, 0.42f, 0.76f, 1.0f});
    EXPECT_EQ(event->event_kind, "corridor_altar");
    EXPECT_EQ(event->get_collision_layer(), 32u);
    EXPECT_EQ(event->get_collision_mask(), 2u);
    auto* player = w.add_player({50, 80});
    w.step();
    EXPECT_FALSE(event->is_prompt_visible());
    auto e = eng::InputEvent::key(eng::Key::E, true);
    w.tree->push_input(e);
    EXPECT_EQ(opened, 0);
    player->set_global_position({50, 75});
    w.step();
    EXPECT_TRUE(event->is_prompt_visible());
    auto e2 = eng::InputEvent::key(eng::Key::E, true);
    w.tree->push_input(e2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(RunInteractable::action_word("corridor_backpack"), "OPEN");
    EXPECT_EQ(RunInteractable::action_word("floor_event"), "TALK");
    EXPECT_EQ(RunInteractable::action_word("corridor_altar"), "PRAY");
}

}  // namespace
