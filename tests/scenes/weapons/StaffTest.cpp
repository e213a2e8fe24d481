// The staffs: tap and charged shots from the hold, the attacks' numbers, bursts and their waits,
// the ability's countdown and icon, the floor, pick-up and throw, names and keys.
#include "scenes/weapons/ranged/StaffBase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "StaffTestSupport.h"
#include "engine/render/Sprite2D.h"
#include "engine/ui/TextureProgressBar.h"
#include "scenes/characters/Player/PlayerWeapons.h"
#include "scenes/weapons/WeaponUI.h"
#include "scenes/weapons/projectiles/EarthShard.h"
#include "scenes/weapons/projectiles/Fireball.h"
#include "scenes/weapons/projectiles/LightningBolt.h"
#include "scenes/weapons/projectiles/WaterBubble.h"
#include "scenes/weapons/ranged/StaffFire.h"

using namespace eng;
using game::StaffBase;

namespace {

// Frames of a 64th of a second, so the bursts' waits (0.05 and 0.06 s) end inside the fourth.
constexpr double kFrame = 1.0 / 64.0;

// Works out the wanted value at power p, from a at 0 to b at 1: lerp(270, 391.5, 0.18) is 291.87.
float lerp(float a, float b, double p) {
    return a + (b - a) * static_cast<float>(p);
}

// What a staff shot flew off with.
struct Flight {
    float degrees;
    float speed;
    // Damage units, with the player's bonus already added.
    int units;
    float scale;
};

class StaffTest : public qvtest::StaffTest {
protected:
    // Every staff shot under the scene, staff shots and bolts alike, in order of firing.
    std::vector<Flight> flights() {
        std::vector<Flight> out;
        for (const auto& c : scene()->children()) {
            // Shots marked for deletion remain children until the next step and would be counted
            // as live.
            if (c->is_queued_for_deletion()) continue;
            if (auto* s = dynamic_cast<game::ProjectileBase*>(c.get()))
                out.push_back({qvtest::degrees_of(s->dir), s->speed, s->damage, s->scale.x});
            else if (auto* b = dynamic_cast<game::LightningBolt*>(c.get()))
                out.push_back({qvtest::degrees_of(b->velocity()), b->speed, b->damage, b->scale.x});
        }
        return out;
    }
    // Only marks the shots inside the loop, so the child list does not change while it is walked;
    // the step then frees them. Tests mark their staff or player just before calling this, so the
    // same step removes those as well.
    void clear_shots() {
        for (const auto& c : scene()->children())
            if (dynamic_cast<game::ProjectileBase*>(c.get()) || dynamic_cast<game::LightningBolt*>(c.get()))
                c->queue_free();
        step();
    }
    // A player carrying only its starter (the run record's weapons forgotten).
    game::Player* fresh_player() {
        // Has to happen before the player is made: the run record outlives the player of an
        // earlier pass, whose staff would otherwise still be listed.
        sd().weapons.clear();
        sd().equipped_weapon_index = 0;
        return add_player();
    }
    // A staff the player carries and holds.
    StaffBase* carried(game::Player* p, const std::string& kind) {
        // The staff starts under the scene and changes hands through the ordinary pick-up, so it
        // is held just as in play. The player must already be in the tree, as fresh_player() and
        // add_player() leave it.
        auto made = SceneRegistry::global().instance("scenes/weapons/ranged/" + kind);
        auto* staff = static_cast<StaffBase*>(scene()->add_child(std::move(made)));
        p->pick_up_weapon(staff);
        step();
        return staff;
    }
};

TEST_F(StaffTest, AHoldBelowAFifthOfAFullChargeTapsAndFromThereOnFiresTheChargedShot) {
    struct Case {
        double hold;  // s
        bool charged;
        double power;
    };
    // A full charge takes 0.9 s and a charged shot needs a power of 0.18: 0.162 s reaches it
    // exactly, while 0.161 s gives 0.179 and stays a tap. Holding for 2 s adds nothing to a full
    // charge.
    const Case cases[] = {{0.161, false, 0.0}, {0.162, true, 0.18}, {0.9, true, 1.0}, {2.0, true, 1.0}};
    for (const Case& c : cases) {
        asked.clear();
        StaffBase* staff = add_staff("StaffFire");
        step();
        press(Key::J);
        tick();
        ASSERT_TRUE(staff->charging());
        EXPECT_TRUE(staff->is_busy()) << "no switch or drop while charging";
        // The hold is given as a single frame, so the charge is exactly hold / 0.9, with no whole
        // frames added to it.
        staff->_process(c.hold);
        EXPECT_NEAR(staff->charge(), std::min(1.0, c.hold / 0.9), 1e-12);
        EXPECT_EQ(staff->sprite()->is_flash_active(), c.charged) << "the glow of a charge";
        release(Key::J);
        tick();
        EXPECT_FALSE(staff->charging());
        EXPECT_FALSE(staff->sprite()->is_flash_active());
        std::vector<Flight> f = flights();
        ASSERT_EQ(f.size(), 1u) << c.hold;
        if (c.charged) {
            // Speed and size grow with power. At 0.18 the shot flies at 291.87 px/s with a scale
            // of 0.46 * 1.2028, about 0.553, so a charged shot is larger than a tap even at the
            // lowest power.
            EXPECT_NEAR(f[0].speed, lerp(270.0f, 391.5f, c.power), 1e-3) << c.hold;
            EXPECT_NEAR(f[0].scale, 0.46f * lerp(1.12f, 1.58f, c.power), 1e-5) << c.hold;
        } else {
            EXPECT_FLOAT_EQ(f[0].speed, 270.0f);
            EXPECT_FLOAT_EQ(f[0].scale, 0.46f);
        }
        EXPECT_EQ(count_sounds("play_sfx", "magic_cast"), 1u);
        EXPECT_EQ(effect_keys().front(), "fire_cast");
        // Frees the node that holds the staff, and the staff with it; the step inside
        // clear_shots() carries this out.
        staff->get_parent()->queue_free();
        clear_shots();
    }
}

TEST_F(StaffTest, APressDuringTheShotCooldownStartsNoChargeAndItsReleaseFiresNothing) {
    StaffBase* staff = add_staff("StaffFire");
    step();
    press(Key::J);
    tick();
    release(Key::J);
    tick();
    // Still the full 0.32 s right after the shot, so the press below falls well inside the
    // cooldown.
    EXPECT_DOUBLE_EQ(staff->shot_cooldown_left(), 0.32);
    press(Key::J);
    tick();
    EXPECT_FALSE(staff->charging());
    // Half a second outlasts the cooldown with the key still held down. The charge must not begin
    // late from the old press, so the release that follows has nothing to fire.
    staff->_process(0.5);
    release(Key::J);
    tick();
    EXPECT_EQ(flights().size(), 1u);
    EXPECT_EQ(count_sounds("play_sfx", "magic_cast"), 1u);
}

TEST_F(StaffTest, ChargedShotsCarryTheirUnitsByPowerPlusTheRangedBonus) {
    struct Case {
        const char* kind;
        double power;
        int bonus;
        int units;
    };
    // The second unit comes at a power of 0.72 for fire and 0.78 for lightning, so each row pair
    // sits just below and at the limit. The bonus is added afterwards: 2 units at full power and a
    // bonus of 1 make 3.
    const Case cases[] = {{"StaffFire", 0.71, 0, 1},      {"StaffFire", 0.72, 0, 2},
                          {"StaffFire", 1.0, 1, 3},       {"StaffLightning", 0.77, 0, 1},
                          {"StaffLightning", 0.78, 0, 2}, {"StaffLightning", 1.0, 0, 2}};
    for (const Case& c : cases) {
        game::Player* p = fresh_player();
        // The bonus belongs to the player, which is why the staff has to be carried here and not
        // merely placed in the scene.
        p->damage_bonus = c.bonus;
        StaffBase* staff = carried(p, c.kind);
        // Called directly, so the power is exact and not the outcome of a timed hold.
        staff->attack_charged(c.power);
        std::vector<Flight> f = flights();
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].units, c.units) << c.kind << " at " << c.power;
        if (std::string(c.kind) == "StaffLightning" && c.power == 1.0) {
            EXPECT_FLOAT_EQ(f[0].speed, 495.0f);
        }
        p->queue_free();
        clear_shots();
    }
}

TEST_F(StaffTest, ChargedSpraysNeverNarrowBelowAQuarterCharge) {
    struct Case {
        const char* kind;
        double power;
        float side;  // degrees
        float speed;
    };
    // The angle follows the power but is held at the value for 0.25: earth spreads 12 degrees at
    // full charge, so 0.18 gives 12 * 0.25 = 3 and not 2.16; water has 11, so 2.75. Speed and size
    // keep using the real power, so earth at 0.18 flies at 233.86 px/s.
    const Case cases[] = {{"StaffEarth", 0.18, 3.0f, lerp(220, 297, 0.18)},
                          {"StaffWater", 0.18, 2.75f, lerp(245, 323.4f, 0.18)},
                          {"StaffEarth", 1.0, 12.0f, 297.0f},
                          {"StaffWater", 0.5, 5.5f, lerp(245, 323.4f, 0.5)}};
    for (const Case& c : cases) {
        StaffBase* staff = add_staff(c.kind);
        step();
        staff->attack_charged(c.power);
        std::vector<Flight> f = flights();
        ASSERT_EQ(f.size(), 3u) << c.kind;
        // In firing order: the middle shot first, then the two sides.
        const float want[] = {0.0f, -c.side, c.side};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(f[i].degrees, want[i], 1e-3) << c.kind << " " << c.power;
            EXPECT_NEAR(f[i].speed, c.speed, 1e-3);
            EXPECT_NEAR(f[i].scale, 0.46f * lerp(1.1f, 1.52f, c.power), 1e-5);
        }
        staff->get_parent()->queue_free();
        clear_shots();
    }
}

TEST_F(StaffTest, AbilitiesFanTheirShotsWithFixedDirectionsAndTheBurstsWaitBetweenShots) {
    struct Case {
        const char* kind;
        std::vector<float> degrees;  // in firing order
        // With frames of 1/64 s, a wait of 0.05 s is 3.2 frames and one of 0.06 s is 3.84, so both
        // end in the fourth frame.
        int frames_apart;            // 0: all at once
        float speed;
        const char* effect;
    };
    const Case cases[] = {
        {"StaffFire", {-16, -8, 0, 8, 16}, 4, 270.0f, "fire_cast"},
        {"StaffEarth", {-15, -5, 5, 15}, 4, 220.0f, "earth_impact"},
        {"StaffLightning", {0, 60, 120, 180, -120, -60}, 0, 290.4f, "lightning_strike"},
        {"StaffWater", {-12, -4, 4, 12}, 0, 225.4f, "water_wave"},
    };
    for (const Case& c : cases) {
        asked.clear();
        StaffBase* staff = add_staff(c.kind);
        step();
        staff->try_use_ability();
        // A burst fires its first shot within the call; an ability without waits fires the whole
        // fan there.
        const size_t at_once = c.frames_apart ? 1u : c.degrees.size();
        EXPECT_EQ(flights().size(), at_once) << c.kind;
        staff->move({0, 1});  // turned away: the burst keeps its directions
        // n is the shot being waited for. Three frames must add nothing and the fourth exactly one
        // shot, so neither an early nor a doubled shot goes unseen.
        for (size_t n = 2; c.frames_apart && n <= c.degrees.size(); ++n) {
            frames(c.frames_apart - 1, kFrame);
            EXPECT_EQ(flights().size(), n - 1) << c.kind << " waits before shot " << n;
            frame(kFrame);
            EXPECT_EQ(flights().size(), n) << c.kind;
        }
        std::vector<Flight> f = flights();
        ASSERT_EQ(f.size(), c.degrees.size());
        for (size_t i = 0; i < f.size(); ++i) {
            // remainder() compares directions and not numbers: 180 and -180 degrees differ by 360,
            // which counts as 0.
            EXPECT_NEAR(std::remainder(f[i].degrees - c.degrees[i], 360.0f), 0.0f, 1e-3) << c.kind << " shot " << i;
            EXPECT_NEAR(f[i].speed, c.speed, 1e-3);
            EXPECT_FLOAT_EQ(f[i].scale, 0.46f);
            EXPECT_EQ(f[i].units, 1);
        }
        // One effect for the whole ability, however many shots it fires.
        EXPECT_EQ(effect_keys(), std::vector<std::string>{c.effect});
        EXPECT_EQ(count_sounds("play_sfx", "magic_cast"), 0u) << "abilities make no cast sound";
        staff->try_use_ability();
        step(2);
        EXPECT_EQ(flights().size(), f.size()) << "nothing while the countdown runs";
        staff->get_parent()->queue_free();
        clear_shots();
    }
}

TEST_F(StaffTest, TheAbilityCountdownTakesRelicsAndTheSwiftTraitAndNeverFallsUnderAHundredth) {
    struct Case {
        std::vector<std::string> relics;
        const char* trait;
        double base;  // 0: the staff's own
        double total;
    };
    // The factors multiply: 6.5 * 0.85 is 5.525, and the second relic with the swift trait brings
    // it to about 4.227. The last row starts at 0.001 s and is raised to the lower limit of 0.01.
    const Case cases[] = {{{}, "standard", 0, 6.5},
                          {{"arcane_clock"}, "standard", 0, 6.5 * 0.85},
                          {{"arcane_clock", "lich_phylactery"}, "swift", 0, 6.5 * 0.85 * 0.9 * 0.85},
                          {{}, "standard", 0.001, 0.01}};
    for (const Case& c : cases) {
        // Relics and trait are in the record before the player and the staff exist, and well
        // before the ability reads its countdown.
        sd().relic_ids = c.relics;
        sd().weapon_traits["StaffFire"] = c.trait;
        game::Player* p = fresh_player();
        StaffBase* staff = carried(p, "StaffFire");
        // Replaces the staff's own 6.5 s on this instance; 0 leaves it as it is.
        if (c.base > 0) staff->ability_cooldown = c.base;
        staff->try_use_ability();
        EXPECT_NEAR(staff->ability_left(), c.total, 1e-9) << c.trait;
        EXPECT_NEAR(staff->ability_total(), c.total, 1e-9);
        EXPECT_DOUBLE_EQ(staff->cooldown, 0.32) << "the shot cooldown ignores relics and traits";
        p->queue_free();
        clear_shots();
    }
}

TEST_F(StaffTest, TheIconCountsTheAbilityDownEveryFrame) {
    game::Player* p = add_player();
    StaffBase* staff = carried(p, "StaffFire");
    TextureProgressBar* icon = staff->ability_icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->is_visible());
    EXPECT_DOUBLE_EQ(icon->get_step(), 0.5);
    EXPECT_EQ(icon->tint_progress, (Color{0, 0, 0, 0.72f}));
    EXPECT_EQ(icon->get_under_texture()->resource_path(), "assets/sprites/ui/icons/abilities/fireB.png");
    staff->try_use_ability();
    frames(60);
    EXPECT_NEAR(staff->ability_left(), 5.5, 1e-6);
    // 5.5 of 6.5 s are 84.6 percent. The bar moves in steps of 0.5, so it may be off by up to that
    // much.
    EXPECT_NEAR(icon->get_value(), 5.5 / 6.5 * 100.0, 0.5);
    EXPECT_NEAR(staff->ability_ui()->cooldown_left(), 5.5, 1.0 / 60.0 + 1e-9) << "the layer counts its own frame too";
    // The text shows whole seconds, rounded up: about 5.5 s left reads as 6.
    EXPECT_EQ(staff->ability_ui()->cooldown_text(), "6");
    EXPECT_EQ(staff->get_ability_icon_texture(), icon->get_under_texture());
}

TEST_F(StaffTest, EveryShotStartsFivePxAheadOfTheStaffAndTheLevelScalesIt) {
    struct Case {
        const char* kind;
        int level;
        float scale;
    };
    // The size grows by 0.12 a level, from 0.46 through 0.58 to 0.70.
    const Case cases[] = {{"StaffFire", 1, 0.46f}, {"StaffWater", 2, 0.58f}, {"StaffLightning", 3, 0.70f}};
    for (const Case& c : cases) {
        sd().weapon_levels[c.kind] = c.level;
        StaffBase* staff = add_staff(c.kind, {50, 50});
        step();
        staff->move({0, -1});
        staff->attack_tap();
        // A new child goes to the end of the list, so the last one is the shot just fired.
        auto* shot = dynamic_cast<Node2D*>(scene()->get_child(scene()->get_child_count() - 1));
        ASSERT_NE(shot, nullptr);
        // The staff aims along -y, so 5 px ahead of its sprite is 5 px up; the start is measured
        // from the sprite and not from the staff's own origin.
        const Vec2 want = staff->sprite()->get_global_position() + Vec2{0, -5};
        EXPECT_NEAR(shot->get_global_position().x, want.x, 1e-3) << c.kind;
        EXPECT_NEAR(shot->get_global_position().y, want.y, 1e-3) << c.kind;
        EXPECT_FLOAT_EQ(shot->scale.x, c.scale);
        staff->get_parent()->queue_free();
        clear_shots();
    }
}

TEST_F(StaffTest, ABurstGoesOnAfterADropAndStopsWhenTheStaffLeavesTheScene) {
    struct Case {
        const char* what;
        size_t shots;
    };
    // A full burst is five shots. A dropped staff remains in the scene and fires the remaining
    // three; a freed or removed one stays at the two already fired.
    for (const Case& c : {Case{"drop", 5}, Case{"free", 2}, Case{"remove", 2}}) {
        game::Player* p = fresh_player();
        StaffBase* staff = carried(p, "StaffFire");
        staff->try_use_ability();
        frames(4, kFrame);
        ASSERT_EQ(flights().size(), 2u);
        // remove_child() hands over ownership. Holding the staff here keeps it alive outside the
        // tree, so this case tests leaving the scene apart from being destroyed.
        std::unique_ptr<Node> kept;
        if (std::string(c.what) == "drop")
            p->inventory().drop();
        else if (std::string(c.what) == "free")
            staff->queue_free();
        else
            kept = staff->get_parent()->remove_child(staff);
        // The three shots still due need 12 frames, so 20 leave room for one too many to show.
        frames(20, kFrame);
        EXPECT_EQ(flights().size(), c.shots) << c.what;
        kept.reset();
        p->queue_free();
        // A dropped staff no longer hangs under the player and is not freed with it, so it has to
        // be removed on its own.
        if (staff && std::string(c.what) == "drop") staff->queue_free();
        clear_shots();
    }
}

TEST_F(StaffTest, AFloorStaffIsTakenWithin22PxAndAThrownOneLandsAtMost140PxAwayAfterItsGrace) {
    game::Player* p = add_player({0, 0});
    // One pixel beyond the 22 px within which a floor staff is taken.
    StaffBase* staff = add_staff("StaffWater", {23, 0}, true);
    step();
    EXPECT_TRUE(staff->on_floor);
    step(30);
    EXPECT_TRUE(staff->on_floor) << "23 px away";
    EXPECT_NE(staff->holder()->position.y, 0.0f) << "it hovers";

    // The throw aims 477 px away but is cut to 140 px: from 23 the staff lands at 163.
    staff->drop_at_global({500, 0});
    EXPECT_DOUBLE_EQ(staff->drop_grace(), 0.55);
    // Standing right on the landing spot, the player is near enough at once, so only the grace can
    // delay the pick-up.
    p->position = {163, 0};  // where it lands
    // 20 frames are 0.33 s: the 0.28 s flight is over, the 0.55 s grace is not. The 15 frames
    // below bring it to 0.58 s.
    frames(20);
    EXPECT_NEAR(staff->get_global_position().x, 163.0f, 1e-3) << "140 px on, in 0.28 s";
    EXPECT_TRUE(staff->on_floor) << "not yet: the grace";
    frames(15);
    EXPECT_FALSE(staff->on_floor);
    EXPECT_EQ(staff->get_parent(), p->weapons());
    EXPECT_EQ(p->inventory().current_node(), staff);
    // The hover offset has to be undone, or the staff would sit beside its place in the hand.
    EXPECT_EQ(staff->holder()->position, (Vec2{}));
}

TEST_F(StaffTest, KeysAndNamesComeFromTheSceneTheStoredPathOrTheNodeNameAsItStands) {
    StaffBase* from_scene = add_staff("StaffLightning");
    EXPECT_EQ(from_scene->weapon_key(), "StaffLightning");
    EXPECT_EQ(from_scene->get_display_name(), "Lightning Staff");
    EXPECT_EQ(from_scene->get_ability_name(), "Lightning Nova");

    // Made straight from its class, this staff has no scene path, so the node name is what remains
    // for its key, and the display names fall back to general ones.
    auto* bare = scene()->add_child_new<qvtest::StaffHand>()->add_child_new<game::StaffFire>();
    bare->set_name("StaffFire2");
    EXPECT_EQ(bare->weapon_key(), "StaffFire2") << "no digit is dropped";
    EXPECT_EQ(bare->get_display_name(), "Staff");
    EXPECT_EQ(bare->get_ability_name(), "Arcane Burst");
    // The stored path decides the name even against the class: a StaffFire object now calls itself
    // an earth staff.
    bare->set_meta("source_scene_path", "scenes/weapons/ranged/StaffEarth");
    EXPECT_EQ(bare->get_display_name(), "Earth Staff");
}

TEST_F(StaffTest, AStaffWithoutItsPartsStillShootsAndAMissingShotSceneFiresNothing) {
    // Without the scene there is no sprite to aim or to measure from; the staff then aims along +x
    // and still fires.
    auto* bare = scene()->add_child_new<qvtest::StaffHand>()->add_child_new<game::StaffFire>();
    step();
    EXPECT_EQ(bare->aim_dir(), (Vec2{1, 0}));
    EXPECT_EQ(bare->get_texture(), nullptr);
    EXPECT_NE(bare->get_ability_icon_texture(), nullptr) << "the icon file of its kind";
    bare->attack_tap();
    std::vector<Flight> f = flights();
    ASSERT_EQ(f.size(), 1u);
    bare->try_use_ability();
    frames(30, kFrame);
    // The tap and the five shots of the burst. Its four waits take 16 frames, fewer than the 30
    // run here.
    EXPECT_EQ(flights().size(), 6u);
    clear_shots();
    // No scene has this path, so there is nothing to build a shot from. The earlier shots were
    // cleared first, so an empty list means that this tap fired none.
    bare->projectile_scene = "scenes/weapons/projectiles/Nowhere";
    bare->attack_tap();
    EXPECT_TRUE(flights().empty());
}

}  // namespace
