/*
 * Checks what the hit functions return: the HP a target reports from its typed intake, ten HP a
 * unit when it has only the plain intake, and 0 for a node with no intake or for null.
 */
#include "scenes/characters/DamageReceiver.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

// Answers every intake; the typed ones report a fixed amount so the caller's count shows.
struct Enemy : Node, game::DamageReceiver, game::MeleeDamageReceiver, game::RangedDamageReceiver,
               game::MagicDamageReceiver {
    void take_damage(int units, Vec2, int) override { last = "plain " + std::to_string(units); }
    int take_melee_damage(int units, Vec2, int) override {
        last = "melee " + std::to_string(units);
        return 0;  // immune
    }
    int take_ranged_damage(int units, Vec2, int) override {
        last = "ranged " + std::to_string(units);
        return 25;
    }
    // Notes the element instead of the units, so the test can see that the caller's string reaches
    // the target.
    int take_magic_damage(int units, Vec2, int, const std::string& element) override {
        last = "magic " + element;
        return 7;
    }
    std::string last;
};

// Answers only the plain intake, like a breakable prop.
struct Crate : Node, game::DamageReceiver {
    void take_damage(int units, Vec2, int) override { ++hits; }
    int hits = 0;
};

TEST(DamageReceiver, TypedIntakesAreCountedAsTheyAnswer) {
    Enemy e;
    EXPECT_EQ(game::apply_melee_hit(&e, 3), 0);
    EXPECT_EQ(e.last, "melee 3");
    EXPECT_EQ(game::apply_ranged_hit(&e, 2), 25);
    EXPECT_EQ(game::apply_magic_hit(&e, 2, {}, 0, "fire"), 7);
    EXPECT_EQ(e.last, "magic fire");
}

TEST(DamageReceiver, APlainTargetTakesThePlainHitCountedAsTenHpPerUnit) {
    Crate c;
    EXPECT_EQ(game::apply_melee_hit(&c, 3), 30);
    EXPECT_EQ(game::apply_ranged_hit(&c, 1), 10);
    // A hit of zero units still reaches the plain intake: it returns 0 x 10 = 0, yet the crate
    // counts it, which is why hits ends at 3.
    EXPECT_EQ(game::apply_magic_hit(&c, 0), 0);
    EXPECT_EQ(c.hits, 3);
    Node wall;
    EXPECT_EQ(game::apply_melee_hit(&wall, 3), 0);
    EXPECT_EQ(game::apply_melee_hit(nullptr, 3), 0);
}

}  // namespace
