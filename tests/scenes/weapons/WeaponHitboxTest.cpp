// The melee damage area: the units of a hit, once per swing, the reach around its origin, the
// level traits and the hammer's shockwave, props, and hostile shots cut down.
#include "scenes/weapons/WeaponHitbox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "WeaponTestSupport.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CollisionShape2D.h"

using namespace eng;
using game::WeaponHitbox;

namespace {

// Each test arms a player through armed(), places dummies, crates or shots around the damage
// area's origin, runs ticks or steps, then reads what the targets noted and what was added to
// run_damage, which grows by 10 per unit applied.
class WeaponHitboxTest : public qvtest::WeaponTest {
protected:
    // The player with the weapon of `path` in hand at `level`; its damage area switched on.
    WeaponHitbox* armed(const char* path, const std::string& key, int level) {
        // Trait and level are stored before the player exists, so the weapon is already built with
        // them. Fixing the trait to "standard" keeps a rolled one from changing the expected
        // numbers.
        sd().weapon_traits[key] = "standard";
        sd().weapon_levels[key] = level;
        player = add_player({100, 100});
        // The sword comes with the player, so its path is never used and the sword tests pass an
        // empty one. Any other weapon is added to the scene and picked up to become the current
        // one.
        if (key != "Sword") {
            auto made = SceneRegistry::global().instance(path);
            auto* w = static_cast<game::Weapon*>(scene()->add_child(std::move(made)));
            player->pick_up_weapon(w);
        }
        step();
        weapon = dynamic_cast<game::Weapon*>(player->current_weapon());
        WeaponHitbox* box = weapon->hitbox();
        // No swing is played: the shape is switched on by hand, so the area stays active until a
        // test disables it.
        box->collision_shape()->set_disabled(false);
        return box;
    }
    game::Player* player = nullptr;
    game::Weapon* weapon = nullptr;
};

TEST(WeaponLevelTraits, ByKindAndLevel) {
    struct Case {
        const char* key;
        int level;
        int bleed;
        double stun;
        bool shockwave;
        int extra;
    };
    // For the sword the bleed is the level less one: 0, 1, 2. The shockwave appears at hammer
    // level 3 and not at 2, while the axe and the crossbow have no trait even at level 3.
    const Case cases[] = {
        {"Sword", 1, 0, 0, false, 0},        {"Sword", 2, 1, 0, false, 0},     {"LegendarySword", 3, 2, 0, false, 1},
        {"WarHammer", 2, 0, 0.22, false, 0}, {"WarHammer", 3, 0, 0.34, true, 0}, {"BattleAxe", 3, 0, 0, false, 0},
        {"Crossbow", 3, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        WeaponHitbox::LevelTraits t = WeaponHitbox::traits_for(c.key, c.level);
        EXPECT_EQ(t.bleed_ticks, c.bleed) << c.key << c.level;
        EXPECT_DOUBLE_EQ(t.stun_seconds, c.stun) << c.key << c.level;
        EXPECT_EQ(t.shockwave, c.shockwave) << c.key << c.level;
        EXPECT_EQ(t.extra_units, c.extra) << c.key << c.level;
    }
}

TEST_F(WeaponHitboxTest, ADashCritAndALevelThreeSwordAddUpOnlyTheFirstHitTakesTheCrit) {
    WeaponHitbox* box = armed("", "Sword", 3);  // damage 1, melee bonus 2 from the level
    player->set_meta("dash_melee_crit_ready", true);
    const Vec2 at = box->get_global_position();
    qvtest::Dummy* a = add_dummy(at);
    qvtest::Dummy* b = add_dummy(at + Vec2{2, 0});
    tick();
    ASSERT_EQ(a->hits.size(), 1u);
    ASSERT_EQ(b->hits.size(), 1u);
    std::vector<int> units{a->hits[0].units, b->hits[0].units};
    // Which dummy is struck first is not fixed, so the units are sorted before comparing: one
    // plain hit of 4 and one of 5 with the crit. Together 9 units give the 90 in run_damage below.
    std::sort(units.begin(), units.end());
    EXPECT_EQ(units, (std::vector<int>{4, 5}));
    EXPECT_FALSE(player->get_meta("dash_melee_crit_ready").to_bool());
    EXPECT_EQ(a->bleeds, std::vector<int>{2});
    EXPECT_EQ(sd().run_damage, 90);

    tick(5);
    EXPECT_EQ(a->hits.size(), 1u) << "once per swing, however long it stays";
    // Both dummies have stayed inside the area all along, so the second hit comes from clearing
    // the hit set and not from a new entry.
    box->reset_hits();
    tick();
    EXPECT_EQ(a->hits.size(), 2u);
}

TEST_F(WeaponHitboxTest, EnemiesNearItsOriginAreReachedOnlyWhileTheShapeIsOn) {
    WeaponHitbox* box = armed("", "Sword", 1);
    const Vec2 at = box->get_global_position();
    qvtest::Dummy* near = add_dummy(at + Vec2{0, 20});  // outside the shape, inside 23 px
    qvtest::Dummy* far = add_dummy(at + Vec2{0, 24});
    // With the shape off, the distance check around the origin must stay silent too. Without this
    // half, a weapon that hurts while idle would pass.
    box->collision_shape()->set_disabled(true);
    tick();
    EXPECT_TRUE(near->hits.empty());
    box->collision_shape()->set_disabled(false);
    tick();
    EXPECT_EQ(near->hits.size(), 1u);
    EXPECT_EQ(near->hits[0].kind, "melee");
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(near->bleeds.empty()) << "level 1: no trait";
}

TEST_F(WeaponHitboxTest, TheLevelThreeHammersShockwaveHitsThreeNeighboursAnImmuneOneCounting) {
    WeaponHitbox* box = armed("scenes/weapons/melee/WarHammer", "WarHammer", 3);
    const Vec2 at = box->get_global_position();
    qvtest::Dummy* struck = add_dummy(at);
    std::vector<qvtest::Dummy*> around;
    // At 40 px the four stand beyond the 23 px reach around the origin but within the shockwave,
    // and the dummy at 59 px is outside it. They are struck in the order added, so the fourth is
    // the one left out.
    for (Vec2 off : {Vec2{0, 40}, Vec2{0, -40}, Vec2{40, 0}, Vec2{-40, 0}}) around.push_back(add_dummy(at + off));
    qvtest::Dummy* outside = add_dummy(at + Vec2{0, 59});
    around[0]->immune = true;
    tick();
    ASSERT_EQ(struck->hits.size(), 1u);
    EXPECT_EQ(struck->hits[0].units, 3 + 2);  // the hammer's 3 and the level's 2
    EXPECT_EQ(struck->stuns, std::vector<double>{0.34});
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(around[size_t(i)]->hits.size(), 1u) << i;
        EXPECT_EQ(around[size_t(i)]->hits[0].units, 1);
        EXPECT_EQ(around[size_t(i)]->hits[0].force, 90);
    }
    EXPECT_TRUE(around[3]->hits.empty()) << "three at most, the immune one among them";
    EXPECT_TRUE(outside->hits.empty());
    // The struck dummy's 5 units count 50 and two neighbours' single units 10 each. The immune
    // neighbour notes its hit and uses up one of the three places, but adds nothing.
    EXPECT_EQ(sd().run_damage, 50 + 10 + 10);
    // The neighbours are not in the swing's hit set: the swing itself can still reach them.
    EXPECT_FALSE(box->has_hit(around[1]));
}

TEST_F(WeaponHitboxTest, APropLosesAHitButCountsNothing) {
    WeaponHitbox* box = armed("scenes/weapons/melee/WarHammer", "WarHammer", 3);
    auto* crate = scene()->add_child_new<qvtest::Crate>();
    crate->position = box->get_global_position();
    // This is the same 40 px at which the shockwave reaches neighbours of a struck enemy, so an
    // empty list here means that no wave went out.
    qvtest::Dummy* nearby = add_dummy(box->get_global_position() + Vec2{0, 40});
    tick();
    EXPECT_EQ(crate->hits, 1);
    EXPECT_EQ(sd().run_damage, 0);
    EXPECT_TRUE(nearby->hits.empty()) << "no shockwave from a prop";
}

TEST_F(WeaponHitboxTest, HostileShotsItTouchesAreCutDownFriendlyOnesAreNot) {
    WeaponHitbox* box = armed("", "Sword", 1);
    // Both shots lie on the area's origin and differ in layer and group. They are returned as Ref
    // because the cut one is freed during the steps: its Ref then tests false, where a raw pointer
    // would dangle.
    auto shot = [&](bool hostile) {
        auto* a = scene()->add_child_new<Area2D>(hostile ? "Knife" : "Bolt");
        a->set_collision_layer(hostile ? 8 : 16);
        a->add_shape(Shape2D::circle(2.0f));
        a->position = box->get_global_position();
        if (hostile) a->add_to_group("enemy_projectile");
        return Ref<Area2D>(a);
    };
    Ref<Area2D> knife = shot(true);
    Ref<Area2D> bolt = shot(false);
    step(2);
    EXPECT_FALSE(knife);
    EXPECT_TRUE(bolt);
}

}  // namespace
