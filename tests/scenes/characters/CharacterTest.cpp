/*
 * Tests how a character moves and takes damage, using a small fighter with a bare state machine in
 * place of a full one. A hit lowers the hp, shows a number in the current scene, adds an effect to
 * the character, pushes it and switches its machine to hurt or dead. The time between hits is read
 * from now_msec, which moves only when a test changes it, so a second hit on the same fighter
 * needs the clock set forward to land.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestSupport.h"
#include "engine/render/AnimatedSprite2D.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/DamageNumber.h"
#include "scenes/characters/FSM.h"
#include "scenes/characters/HitEffect.h"

using namespace eng;
using game::Character;
using game::DamageNumber;

namespace {

// A machine with the states every character needs; its logic can set a velocity.
struct TestMachine : game::FiniteStateMachine {
    // The order matters: the first state added gets the id 0, so _ready() starts the machine in
    // "move".
    TestMachine() {
        _add_state("move");
        _add_state("hurt");
        _add_state("dead");
    }
    void _ready() override { set_state(0); }
    // Applies the wanted velocity once and then forgets it, so on later ticks the effects of
    // sliding and friction can be seen alone.
    void _state_logic(double) override {
        if (set_velocity) parent()->velocity = *set_velocity;
        set_velocity.reset();
    }
    // Keeps a record of the states entered, beginning with the one set in _ready().
    void _enter_state(int, int s) override { entered.push_back(s); }
    std::optional<Vec2> set_velocity;
    std::vector<int> entered;
};

struct Fighter : Character {
    explicit Fighter(std::string name = "Goblin") : Character(std::move(name)) {
        machine = add_child_new<TestMachine>();
        add_child_new<AnimatedSprite2D>("Sprite");
    }
    // Notes the hp and the state at the moment of the call, since both may have changed by the
    // time a test looks.
    void on_death() override { deaths.push_back({get_hp(), machine->get_state()}); }
    TestMachine* machine;
    std::vector<std::pair<int, int>> deaths;  // hp and state when on_death ran
};

class CharacterTest : public qvtest::CombatTest {
protected:
    // The maximum is set first because set_hp() limits the value to it. The scene owns the
    // fighter. Signals sent here come before a test can connect, so they do not upset its counts.
    Fighter* add_fighter(int hp = 100, std::string name = "Goblin") {
        auto* f = scene()->add_child_new<Fighter>(std::move(name));
        f->max_hp = hp;
        f->set_hp(hp);
        return f;
    }
    // Looks at the direct children of the scene and skips numbers that are already queued for
    // deletion but not yet removed.
    std::vector<DamageNumber*> numbers() {
        std::vector<DamageNumber*> out;
        for (const auto& c : scene()->children())
            if (auto* n = dynamic_cast<DamageNumber*>(c.get()); n && !n->is_queued_for_deletion())
                out.push_back(n);
        return out;
    }
};

TEST_F(CharacterTest, SlideAndFrictionRunBeforeTheMachineSoItsVelocityMovesOnTheNextTick) {
    Fighter* f = add_fighter();
    f->machine->set_velocity = Vec2{60, 0};
    tick();  // the body slid (with zero velocity) before the machine set it
    EXPECT_EQ(f->position, (Vec2{0, 0}));
    EXPECT_EQ(f->velocity, (Vec2{60, 0}));
    tick();  // slid 60 px/s for one tick, then friction
    // 60 px/s over a tick of 1/60 s is 1 px. Friction then leaves 85 percent of the speed, 60 *
    // 0.85 = 51.
    EXPECT_NEAR(f->position.x, 1.0f, 1e-4);
    EXPECT_NEAR(f->velocity.x, 51.0f, 1e-4);
    tick();
    // The second slide adds 51 / 60 = 0.85 px, and friction brings the speed to 51 * 0.85 = 43.35.
    EXPECT_NEAR(f->position.x, 1.85f, 1e-4);
    EXPECT_NEAR(f->velocity.x, 43.35f, 1e-3);
}

TEST_F(CharacterTest, BaseMoveNormalisesAcceleratesAndCaps) {
    Fighter* f = add_fighter();
    f->mov_direction = {3, 4};
    // The direction (3, 4) has length 5 and becomes (0.6, 0.8). One call adds 40 along it, which
    // gives (24, 32).
    f->move();
    EXPECT_NEAR(f->mov_direction.length(), 1.0f, 1e-6);
    EXPECT_NEAR(f->velocity.x, 24.0f, 1e-4);
    EXPECT_NEAR(f->velocity.y, 32.0f, 1e-4);
    // Six calls would add up to 240, so the speed has to be held at 100.
    for (int i = 0; i < 5; ++i) f->move();
    EXPECT_NEAR(f->velocity.length(), 100.0f, 1e-3);
}

TEST_F(CharacterTest, ImmunityWindowOnTheMillisecondClock) {
    struct Case {
        uint64_t gap_ms;
        bool accepted;
    };
    // The limit lies at 140 ms: a gap of 139 is still refused, one of exactly 140 is accepted.
    for (Case c : {Case{0, false}, Case{100, false}, Case{139, false}, Case{140, true}, Case{150, true}}) {
        SCOPED_TRACE(c.gap_ms);
        now_msec = 5000;
        Fighter* f = add_fighter();
        EXPECT_EQ(f->take_hp_damage(10), 10);
        now_msec += c.gap_ms;
        EXPECT_EQ(f->take_hp_damage(10), c.accepted ? 10 : 0);
        EXPECT_EQ(f->get_hp(), c.accepted ? 80 : 90);
        f->queue_free();
        tick();
    }
}

TEST_F(CharacterTest, ARejectedHitChangesNothingAndTheWindowCountsFromTheLastAcceptedHit) {
    Fighter* f = add_fighter();
    int emitted = 0;
    f->hp_changed.connect([&](int) { ++emitted; });
    now_msec = 0;  // the very first hit, even at clock 0, is outside the window
    EXPECT_EQ(f->take_hp_damage(10), 10);
    size_t shown = numbers().size();
    // Refused, and it must not restart the window: counted from here, the hit at 150 would come
    // after only 50 ms and be refused as well.
    now_msec = 100;
    EXPECT_EQ(f->take_hp_damage(10), 0);
    EXPECT_EQ(numbers().size(), shown);
    EXPECT_EQ(emitted, 1);
    now_msec = 150;  // 0.15 s after the first: accepted
    EXPECT_EQ(f->take_hp_damage(10), 10);
    // Shows that the accepted hit at 150 did restart the window. Counted from the hit at 0, the
    // gap would be 250 ms and this one would land.
    now_msec = 250;  // only 0.10 s after the accepted one
    EXPECT_EQ(f->take_hp_damage(10), 0);
}

TEST_F(CharacterTest, TheWindowRunsOnThroughPauseAndTimeScale) {
    Fighter* f = add_fighter();
    f->take_hp_damage(10);
    tree->set_paused(true);
    // At this scale 200 ms would be only 10 ms of game time, far too little. The hit lands because
    // the window uses the plain clock.
    tree->set_time_scale(0.05);
    now_msec += 200;
    EXPECT_EQ(f->take_hp_damage(10), 10);
}

TEST_F(CharacterTest, UnitsBecomeTenHpEachAndEveryHitCostsAtLeastOne) {
    struct Case {
        int units;
        int lost;
    };
    // One unit is 10 hp, so 8 units cost 80. Zero and negative units are raised to a loss of 1, so
    // a hit cannot heal.
    for (Case c : {Case{8, 80}, Case{1, 10}, Case{0, 1}, Case{-3, 1}}) {
        // A new fighter for each case, because the clock stands still and a second hit on the same
        // one would be refused.
        Fighter* f = add_fighter(200);
        f->take_damage(c.units, {}, 0);
        EXPECT_EQ(200 - f->get_hp(), c.lost) << c.units;
    }
    Fighter* f = add_fighter(50);
    EXPECT_EQ(f->take_hp_damage(0), 1);
}

TEST_F(CharacterTest, NumberStyleAndShakeFollowTheHitSize) {
    struct Case {
        std::string name;
        int hp;
        int font;
        float scale;
        double shake;
        Color color;
    };
    const Color gold{1.0f, 0.91f, 0.58f, 1.0f}, red{1.0f, 0.42f, 0.34f, 1.0f};
    // For a goblin the larger style begins at 20 hp, and 19 still gets the small one. The name
    // "Player" selects red and a fixed shake of 2.3, whatever the size of the hit.
    for (const Case& c : {Case{"Goblin", 20, 11, 1.22f, 1.4, gold}, Case{"Goblin", 19, 9, 1.0f, 0.65, gold},
                          Case{"Player", 20, 9, 1.0f, 2.3, red}, Case{"Player", 5, 9, 1.0f, 2.3, red}}) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.hp));
        // Clears the number left by the previous case, so that exactly one is found below.
        for (auto* n : numbers()) n->queue_free();
        tick();
        Fighter* f = add_fighter(100, c.name);
        f->position = {50, 60};
        f->take_hp_damage(c.hp);
        auto shown = numbers();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->text(), std::to_string(c.hp));
        EXPECT_EQ(shown[0]->style().font_size, c.font);
        EXPECT_EQ(shown[0]->style().color, c.color);
        EXPECT_FLOAT_EQ(shown[0]->scale.x, c.scale);
        // The number starts 4 to the left of the fighter and 18 above it: (50 - 4, 60 - 18).
        EXPECT_EQ(shown[0]->position, (Vec2{46, 42}));
        EXPECT_GE(shown[0]->z_index, DamageNumber::DRAW_ORDER);
        EXPECT_DOUBLE_EQ(Character::hit_shake_strength(c.name == "Player", c.hp), c.shake);
        f->queue_free();
        tick();
    }
}

TEST_F(CharacterTest, TheNumberShowsTheHitNotTheHpLeftAndFloatsAway) {
    Fighter* f = add_fighter(100);
    f->set_hp(5);
    int last = -1;
    f->hp_changed.connect([&](int v) { last = v; });
    // Returns the 5 hp really lost, while the number shows the full 30 of the hit.
    EXPECT_EQ(f->take_hp_damage(30), 5);
    EXPECT_EQ(last, 0);
    auto shown = numbers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text(), "30");
    // Turns false when the node is gone. The plain pointer in shown may be used only while this is
    // still true.
    Ref<Node> number(shown[0]);
    float start_y = shown[0]->position.y;
    for (int i = 0; i < 27; ++i) frame(1.0 / 60.0);  // 0.45 s: risen, fading
    ASSERT_TRUE(number);
    EXPECT_NEAR(shown[0]->position.y, start_y - 12.0f, 1e-3);
    EXPECT_LT(shown[0]->modulate.a, 0.3f);
    // Brings the total to 37 frames, about 0.62 s, by which time the number has removed itself.
    for (int i = 0; i < 10; ++i) frame(1.0 / 60.0);
    EXPECT_FALSE(number);
}

TEST_F(CharacterTest, NoNumberWithoutACurrentScene) {
    auto owner = std::make_unique<Fighter>();
    Fighter* f = owner.get();
    // Placed under the root and not in the scene, so the fighter stays when the current scene is
    // taken away.
    tree->root()->add_child(std::move(owner));
    tree->set_current_scene(nullptr);
    f->max_hp = 50;
    f->set_hp(50);
    // The damage counts in full even though there is no scene to hold a number.
    EXPECT_EQ(f->take_hp_damage(10), 10);
    EXPECT_EQ(f->get_hp(), 40);
}

TEST_F(CharacterTest, HitEffectJoinsTheCharacter) {
    Fighter* f = add_fighter();
    f->take_hp_damage(10);
    int effects = 0;
    // The comparison adds 1 for a child that is a hit effect and 0 for another. Unlike the number,
    // the effect hangs on the character and so moves with it.
    for (const auto& c : f->children()) effects += dynamic_cast<game::HitEffect*>(c.get()) != nullptr;
    EXPECT_EQ(effects, 1);
}

TEST_F(CharacterTest, KnockbackDoublesOnTheKillingHit) {
    Fighter* a = add_fighter(100);
    a->take_hp_damage(10, {1, 0}, 300);
    EXPECT_EQ(a->velocity, (Vec2{300, 0}));
    EXPECT_EQ(a->machine->get_state(), a->machine->state_id("hurt"));
    Fighter* b = add_fighter(10);
    // Takes the last 10 hp, so the push of 300 becomes 600. No tick runs before the check, so
    // friction has not reduced it.
    b->take_hp_damage(10, {1, 0}, 300);
    EXPECT_EQ(b->velocity, (Vec2{600, 0}));
    EXPECT_EQ(b->machine->get_state(), b->machine->state_id("dead"));
}

TEST_F(CharacterTest, DeathHookRunsOnceAtZeroHpBeforeDeadAndTheBodyCannotBeHitAgain) {
    Fighter* f = add_fighter(10);
    f->take_hp_damage(25);
    ASSERT_EQ(f->deaths.size(), 1u);
    EXPECT_EQ(f->deaths[0].first, 0);
    // The hook runs between two steps: the hp is already 0, but the machine has not left "move"
    // yet.
    EXPECT_EQ(f->deaths[0].second, f->machine->state_id("move"));
    // Far past the window, so the refusal below comes from the fighter being dead and not from the
    // time.
    now_msec += 1000;
    EXPECT_EQ(f->take_hp_damage(25), 0);
    EXPECT_EQ(f->deaths.size(), 1u);
}

TEST_F(CharacterTest, ASecondHitWhileHurtEntersHurtAgain) {
    Fighter* f = add_fighter();
    f->take_hp_damage(10);
    now_msec += 200;
    f->take_hp_damage(10);
    int hurt = f->machine->state_id("hurt");
    // The first entry is the starting state. The second hit has to run the entry code of "hurt"
    // again, although the machine is already in it.
    EXPECT_EQ(f->machine->entered, (std::vector<int>{0, hurt, hurt}));
    EXPECT_EQ(f->machine->previous_state, hurt);
}

TEST_F(CharacterTest, WithoutAStateMachineNothingLands) {
    // A plain Character with no machine added. The hit returns 0 and costs nothing, even though hp
    // is set.
    auto* f = scene()->add_child_new<Character>("Crate");
    f->max_hp = 10;
    f->set_hp(10);
    EXPECT_EQ(f->take_hp_damage(5), 0);
    EXPECT_EQ(f->get_hp(), 10);
}

TEST_F(CharacterTest, SetHpClampsAndAlwaysEmits) {
    Fighter* f = add_fighter(50);
    std::vector<int> seen;
    f->hp_changed.connect([&](int v) { seen.push_back(v); });
    f->set_hp(80);
    f->set_hp(50);
    f->set_hp(-4);
    // 80 is cut to the maximum of 50, the second 50 changes nothing but is still reported, and -4
    // is raised to 0.
    EXPECT_EQ(seen, (std::vector<int>{50, 50, 0}));
}

TEST_F(CharacterTest, AHiddenSpriteIsShownByAHit) {
    Fighter* f = add_fighter();
    f->animated_sprite()->hide();
    f->take_hp_damage(10);
    EXPECT_TRUE(f->animated_sprite()->is_visible());
}

TEST_F(CharacterTest, PlayerHitsStoreHpAndSave) {
    sd().start_new_slot(0);
    // Counted from here, because starting the slot may have written already.
    uint64_t writes = sd().slot_write_count();
    // The name "Player" is what ties this fighter to the run record; the class is the same as for
    // the goblin below.
    Fighter* f = add_fighter(40, "Player");
    f->take_hp_damage(15);
    EXPECT_EQ(sd().hp, 25);
    EXPECT_EQ(sd().slot_write_count(), writes + 1);
    now_msec += 500;
    // Far more than the 25 hp left: the record has to hold 0 and not a negative value.
    f->take_hp_damage(100);
    EXPECT_EQ(sd().hp, 0);
    EXPECT_EQ(f->machine->get_state(), f->machine->state_id("dead"));
    // Other characters leave the run record alone.
    Fighter* g = add_fighter(40, "Goblin");
    g->take_hp_damage(15);
    // The goblin is left with 25 hp, so a 25 here would mean that its hit had been stored as the
    // player's.
    EXPECT_EQ(sd().hp, 0);
}

}  // namespace
