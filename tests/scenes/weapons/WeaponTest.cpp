// The held weapon: its input cycle, slashes, ability cooldown, the quake, the floor ring, the
// throw's pick-up lock, and weapons coming from room maps and the player's own scene.
#include "scenes/weapons/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "WeaponTestSupport.h"
#include "engine/core/Timer.h"
#include "engine/physics/Area2D.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/CPUParticles2D.h"
#include "engine/ui/TextureProgressBar.h"
#include "scenes/characters/Player/PlayerWeapons.h"
#include "scenes/weapons/WeaponHitbox.h"
#include "scenes/weapons/WeaponUI.h"
#include "src/vfx/LootBeam.h"

using namespace eng;
using game::Weapon;

namespace {

// Scene paths as the registry takes them, used both by add_weapon and by direct calls to
// instance().
constexpr const char* kSword = "scenes/weapons/melee/Sword";
constexpr const char* kAxe = "scenes/weapons/melee/BattleAxe";
constexpr const char* kHammer = "scenes/weapons/melee/WarHammer";
constexpr const char* kCrossbow = "scenes/weapons/ranged/Crossbow";

// A weapon from add_weapon hangs under a holder node of its own, or directly under the scene when
// laid on the floor. That decides what a test frees afterwards: the weapon's parent or the weapon
// itself.
class WeaponHeld : public qvtest::WeaponTest {};

TEST_F(WeaponHeld, AClickSwingsQuicklyAHeldChargeStrikesHardAndASpentChargeDoesNothing) {
    struct Case {
        const char* path;
        int held_ticks;
        bool sparks_put_out;  // the charge ran out but its sparks were stopped
        const char* played;   // "" for nothing
        double speed;
    };
    // Three ticks are a tap, and forty (0.67 s) a full charge. The last case charges fully too,
    // but its sparks are stopped before the release, and then nothing is played.
    const Case cases[] = {
        {kSword, 3, false, "attack", 2.2},
        {kCrossbow, 3, false, "attack", 1.0},
        {kSword, 40, false, "strong_attack", 1.0},
        {kSword, 40, true, "", 0.0},
    };
    for (const Case& c : cases) {
        Weapon* w = add_weapon(c.path);
        ASSERT_TRUE(w) << c.path;
        press(Key::J);
        tick();
        EXPECT_EQ(w->animation_player()->get_current_animation(), "charge");
        EXPECT_TRUE(w->is_busy());
        // One tick has already run since the press, so the key is down for held_ticks in all.
        tick(c.held_ticks - 1);
        if (c.held_ticks > 30) {
            EXPECT_TRUE(w->charge_particles()->is_emitting()) << "a full charge leaves its sparks on";
        }
        // The release takes the sparks as the sign of a full charge, so putting them out is enough
        // to make the charge count as spent.
        if (c.sparks_put_out) w->charge_particles()->set_emitting(false);
        release(Key::J);
        tick();
        AnimationPlayer* anim = w->animation_player();
        EXPECT_EQ(anim->get_current_animation(), c.played) << c.path << " " << c.held_ticks;
        if (*c.played) {
            // The animation has advanced by one tick since the release, so its position reveals
            // its speed: the sword's tap at 2.2 stands at 2.2 / 60 = 0.037 s.
            EXPECT_NEAR(anim->get_current_animation_position(), c.speed / 60.0, 1e-6);
        }
        EXPECT_FALSE(w->charge_particles()->is_emitting());
        tick(120);
        EXPECT_FALSE(w->is_busy()) << "no weapon animation loops";
        // Frees the holder along with the weapon, and the tick lets the deletion happen, so the
        // next case's key press finds just its own weapon.
        w->get_parent()->queue_free();
        tick();
    }
}

TEST_F(WeaponHeld, ACancelledSwingDropsItsPendingSlashAndTheNextSwingPlacesOne) {
    Weapon* w = add_weapon(kSword);
    // Cancelling while idle must be harmless and must not swallow the swing that follows.
    w->cancel_attack();
    press(Key::J);
    tick();
    release(Key::J);
    step();  // the swing asked for its slash, due 0.04 s later
    w->cancel_attack();
    // Six steps are 0.1 s, well past the 0.04 s at which the slash was due, so an empty list means
    // it was dropped and not merely late.
    step(6);
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(w->is_busy());

    press(Key::J);
    step();
    release(Key::J);
    step(6);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_NEAR((effects()[0]->get_global_position() - w->get_node_as<Node2D>("SlashSprite")->get_global_position()).length(), 0.0f, 1e-3);
}

TEST_F(WeaponHeld, TheCooldownIsTheBaseTimesRelicsTimesTraitOnEveryUse) {
    sd().weapon_traits["Sword"] = "swift";
    sd().add_relic("arcane_clock");
    game::Player* p = add_player();
    auto* w = dynamic_cast<Weapon*>(p->current_weapon());
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(w->base_cooldown(), 6.0);
    // The second use guards the base value: relic and trait together give 0.7225, so 6.0 becomes
    // 4.335. Were the result written back to the base, the second cooldown would shrink to about
    // 3.13.
    for (int use = 0; use < 2; ++use) {
        ASSERT_TRUE(w->can_active_ability);
        w->trigger_ability();
        EXPECT_FALSE(w->can_active_ability);
        EXPECT_NEAR(w->cooldown_timer()->time_left(), 4.335, 1e-9);
        EXPECT_NEAR(w->ability_ui()->cooldown_total(), 4.335, 1e-9);
        EXPECT_EQ(w->animation_player()->get_current_animation(), "active_ability");
        w->trigger_ability();  // cooling: refused
        EXPECT_NEAR(w->cooldown_timer()->time_left(), 4.335, 1e-9);
        // 262 steps last 4.37 s, just over the 4.335 s cooldown, so the ability is ready for the
        // next round.
        step(262);  // 4.37 s
        EXPECT_TRUE(w->can_active_ability);
    }
    EXPECT_DOUBLE_EQ(w->base_cooldown(), 6.0);
}

TEST_F(WeaponHeld, TheQuakeReachesFromTheHandNotFromTheHammerHead) {
    Weapon* w = add_weapon(kHammer);
    EXPECT_EQ(w->get_ability_name(), "Quake Slam");
    EXPECT_FALSE(w->animation_player()->has_animation("active_ability"));
    qvtest::Dummy* ahead = add_dummy({60, 0});
    qvtest::Dummy* behind = add_dummy({-60, 0});  // farther than 62 px from the hammer head
    qvtest::Dummy* aside = add_dummy({0, 63});
    // Confirms the setup: from the hammer head this dummy is out of the 62 px reach, so its hit
    // below can only be measured from the hand, 60 px away.
    EXPECT_GT((w->hammer_head() - behind->get_global_position()).length(), 62.0f);
    w->trigger_ability();
    // The hits are read with no step in between, because the quake strikes within trigger_ability
    // itself. Its effects do need steps to show up.
    ASSERT_EQ(ahead->hits.size(), 1u);
    EXPECT_EQ(ahead->hits[0].units, 2);
    EXPECT_EQ(ahead->hits[0].force, 360);
    EXPECT_EQ(ahead->last_dir, Vec2(1, 0));
    EXPECT_EQ(behind->hits.size(), 1u);
    EXPECT_TRUE(aside->hits.empty());
    EXPECT_EQ(sd().run_damage, 0) << "the quake counts nothing";
    step();
    ASSERT_EQ(effects().size(), 1u);  // the earth impact (the slash waits 0.13 s)
    step(10);
    EXPECT_EQ(effects().size(), 2u);  // and the hammer's own impact
}

TEST_F(WeaponHeld, OnTheFloorTheRingShowsTheTraitsRarity) {
    struct Case {
        const char* trait;
        const char* ring;  // "" for none
    };
    const Case cases[] = {{"brutal", "Epic"}, {"keen", "Rare"}, {"swift", "Rare"}, {"standard", ""}};
    for (const Case& c : cases) {
        sd().weapon_traits["BattleAxe"] = c.trait;
        Weapon* w = add_weapon(kAxe, {}, true);
        EXPECT_TRUE(w->on_floor);
        step();
        std::string shown;
        for (const auto& ch : w->children())
            if (auto* ring = dynamic_cast<game::LootBeam*>(ch.get()); ring && !ring->is_queued_for_deletion())
                shown = ring->rarity;
        EXPECT_EQ(shown, c.ring) << c.trait;
        EXPECT_FALSE(w->ability_ui()->ability_icon()->is_visible()) << "a floor weapon shows no icon";
        w->queue_free();
        step();
    }
}

TEST_F(WeaponHeld, AnUnrolledTraitIsRolledWhenTheRingIsBuilt) {
    // Removes any stored trait first, so the entry found afterwards must come from building the
    // ring. Which trait was rolled is left open.
    sd().weapon_traits.erase("BattleAxe");
    add_weapon(kAxe, {}, true);
    step();
    EXPECT_TRUE(sd().weapon_traits.count("BattleAxe"));
}

TEST_F(WeaponHeld, AThrownWeaponWaitsOutItsLockBeforeThePlayerStandingThereTakesIt) {
    game::Player* p = add_player({100, 100});
    step();
    std::unique_ptr<Node> made = SceneRegistry::global().instance(kAxe);
    auto* axe = static_cast<Weapon*>(scene()->add_child(std::move(made)));
    // The axe starts away from the player and turned, so the checks after the drop show that it
    // was moved to the target and its rotation reset.
    axe->set_global_position({60, 100});
    axe->rotation = 1.0f;
    axe->drop_at_global({100, 100});
    step(17);  // 0.28 s
    EXPECT_EQ(axe->get_global_position(), Vec2(100, 100));
    EXPECT_FLOAT_EQ(axe->rotation, 0.0f);
    EXPECT_TRUE(axe->on_floor);
    // The player has stood on the landing spot all along. After 31 steps (0.52 s) the lock still
    // holds, and after 35 (0.58 s) the axe is taken, so the lock must end between the two.
    step(14);  // 0.52 s
    EXPECT_EQ(axe->get_parent(), scene());
    step(4);
    EXPECT_EQ(axe->get_parent(), p->weapons());
    EXPECT_FALSE(axe->on_floor);
    EXPECT_EQ(p->current_weapon(), axe);
}

TEST_F(WeaponHeld, AWeaponTheRoomMapLaysLiesOnTheFloorAndIsPickedUp) {
    Weapon* w = add_weapon(kCrossbow, {200, 0}, true);
    EXPECT_TRUE(w->on_floor);
    EXPECT_TRUE(w->player_detector()->get_collision_mask() & 2u);
    EXPECT_TRUE(w->player_detector()->is_monitoring());
    game::Player* p = add_player({0, 0});
    step();
    EXPECT_EQ(w->get_parent(), scene());
    p->position = {190, 0};
    step(2);
    EXPECT_EQ(w->get_parent(), p->weapons());
    // Mask bit 2 lets the detector find the player. It is set on the floor and cleared by the
    // pick-up, so a held weapon no longer looks for its owner.
    EXPECT_FALSE(w->player_detector()->get_collision_mask() & 2u);
    // The player also carries the starter sword, but that one is not stored, so the crossbow is
    // the single entry.
    ASSERT_EQ(sd().weapons.size(), 1u);
    EXPECT_EQ(game::Player::weapon_key_for_node(sd().weapons[0].get()), "Crossbow");
}

TEST_F(WeaponHeld, TheStarterSwordComesWithEveryFloorsPlayer) {
    // Two rounds stand for two floors: the first player is freed before the second is made, and
    // each must bring its own sword while the stored list stays empty.
    for (int floor = 0; floor < 2; ++floor) {
        game::Player* p = add_player();
        ASSERT_EQ(p->weapons()->get_child_count(), 1u);
        EXPECT_EQ(p->get_current_weapon_key(), "Sword");
        EXPECT_EQ(p->get_current_weapon_name(), "Sword");
        EXPECT_EQ(p->inventory().current_ability_name(), "Dash Slash");
        EXPECT_TRUE(sd().weapons.empty()) << "the starter is never stored";
        p->queue_free();
        step();
    }
}

TEST_F(WeaponHeld, EveryKindAnswersItsNamesPictureAndIcon) {
    struct Case {
        const char* path;
        const char* name;
        const char* ability;
    };
    const Case cases[] = {{kSword, "Sword", "Dash Slash"},
                          {"scenes/weapons/melee/LegendarySword", "Legendary Sword", "Radiant Dash"},
                          {kAxe, "Battle Axe", "Whirlwind"},
                          {kHammer, "War Hammer", "Quake Slam"},
                          {kCrossbow, "Crossbow", "Triple Shot"}};
    for (const Case& c : cases) {
        Weapon* w = add_weapon(c.path);
        ASSERT_TRUE(w) << c.path;
        EXPECT_EQ(w->get_display_name(), c.name);
        EXPECT_EQ(w->get_ability_name(), c.ability);
        EXPECT_TRUE(w->get_texture()) << c.path;
        EXPECT_TRUE(w->get_ability_icon_texture()) << c.path;
        EXPECT_TRUE(w->ability_ui()->ability_icon()->is_visible()) << "held and shown: the icon shows";
        w->hide();
        EXPECT_FALSE(w->ability_ui()->ability_icon()->is_visible()) << "stowed: hidden";
        w->get_parent()->queue_free();
        step();
    }
}

TEST_F(WeaponHeld, MeleeAimTurnsOnlyWhileIdleOrChargingAndKeepsThePictureUpright) {
    Weapon* w = add_weapon(kSword);
    w->move({-1, 0});
    // Aiming left turns the weapon half around, which would leave its picture upside down, so the
    // y scale is flipped to right it. Straight down has no left or right, and the last side is
    // kept.
    EXPECT_FLOAT_EQ(w->scale.y, -1.0f);
    EXPECT_EQ(w->hitbox()->knockback_direction, Vec2(-1, 0));
    w->move({0, 1});  // straight down keeps the side
    EXPECT_FLOAT_EQ(w->scale.y, -1.0f);
    w->move({1, 0});
    EXPECT_FLOAT_EQ(w->scale.y, 1.0f);
    w->animation_player()->play("attack");
    w->move({0, -1});
    EXPECT_FLOAT_EQ(w->rotation, 0.0f) << "a swing keeps its direction";

    Weapon* bow = add_weapon(kCrossbow);
    bow->animation_player()->play("attack");
    bow->move({0, 1});
    // Aiming down is 90 degrees, and the half turn added for the crossbow makes 270, which is 1.5
    // pi. Unlike the sword above, it follows the aim during its attack animation.
    EXPECT_NEAR(bow->rotation, 3.14159265f * 1.5f, 1e-5) << "aim + 180 degrees, even while shooting";
}

}  // namespace
