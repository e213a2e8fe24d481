/*
 * Follows a hit from the damage calls through affinities, immunity window and shield to the HP it
 * removes and the signs it leaves: hit stop, pop-up, health bar and discovery record. Several
 * clocks are involved. later() moves the time that the immunity window reads, tick() runs the
 * enemy's own timers, and step() also lets pop-ups and bars age. A test with repeated hits has to
 * advance each clock that matters to it. One unit of unmodified damage is worth 10 HP.
 */
#include <gtest/gtest.h>

#include "engine/core/Tween.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "scenes/characters/Enemies/Base/EnemyFSM.h"
#include "scenes/links/Recorder.h"
#include "src/services/SavedData.h"
#include "tests/scenes/characters/Enemies/EnemyTestWorld.h"

using namespace game;

namespace {

class EnemyIntakeTest : public qvtest::EnemyTest {
protected:
    int popups() const {
        int n = 0;
        // rfind searching from position 0 can match only at the start, so this is a prefix test
        // and names with something appended count too.
        for (const auto& c : scene()->children()) n += c->get_name().rfind("AffinityPopup", 0) == 0 ? 1 : 0;
        return n;
    }
    // gtest builds a new fixture for each test, so the recorded requests do not carry over from
    // one test to the next.
    links::Recorder asks;
};

}  // namespace

TEST_F(EnemyIntakeTest, TheTypedHitsRemoveWhatTheirAffinitiesLeave) {
    struct Case {
        const char* kind;
        const char* modifier;
        int hit;  // 0 melee, 1 ranged, 2 magic
        int units;
        const char* element;
        int removed;
    };
    // Removed HP starts from 10 per unit. Melee 2 takes 20 from a goblin but 10 from the golem,
    // and ranged 1 takes 20 from the cyclops. Full immunity leaves 0, whereas a hit of 0 or -4
    // units on a goblin still takes 1.
    const Case cases[] = {
        {"goblin", "", 0, 2, "arcane", 20},      {"cyclops_boss", "", 1, 1, "arcane", 20},
        {"stone_golem_boss", "", 2, 1, "fire", 1}, {"stone_golem_boss", "", 0, 2, "arcane", 10},
        {"cyclops_boss", "", 0, 2, "arcane", 10}, {"goblin", "shielded", 1, 1, "arcane", 7},
        {"goblin", "shielded", 2, 1, "arcane", 5}, {"stone_golem_boss", "", 1, 3, "arcane", 0},
        {"cyclops_boss", "", 2, 3, "water", 0},    {"goblin", "", 0, 0, "arcane", 1},
        {"goblin", "", 0, -4, "arcane", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.modifier + " hit " + std::to_string(c.hit));
        EnemyController* e = spawn(c.kind, nullptr, {}, {{"elite_modifier", c.modifier}});
        const int before = e->get_hp();
        int got = c.hit == 0   ? e->take_melee_damage(c.units)
                  : c.hit == 1 ? e->take_ranged_damage(c.units)
                               : e->take_magic_damage(c.units, {}, 0, c.element);
        EXPECT_EQ(got, c.removed);
        // Checked apart from the return value, so a loss that was reported but not taken from the
        // HP would show.
        EXPECT_EQ(before - e->get_hp(), c.removed);
        EXPECT_TRUE(SavedData::get().is_enemy_discovered(c.kind));
    }
}

TEST_F(EnemyIntakeTest, AMeleeHitAsksForAHitStopByItsWeight) {
    EnemyController* goblin = spawn("goblin", nullptr, {}, {}, {});
    // The goblin's usual 20 HP would not outlast hits of 10 and 20.
    goblin->max_hp = goblin->get_hp() + 100;
    goblin->set_hp(goblin->max_hp);
    EXPECT_EQ(goblin->take_melee_damage(1), 10);
    // Without this the next hit would fall inside the immunity window and remove 0.
    later();
    EXPECT_EQ(goblin->take_melee_damage(2), 20);
    later();
    EnemyController* cyclops = spawn("cyclops_boss");
    // The 4 units come down to 20 HP, and the request below is the same 0.04 as for the goblin's
    // loss of 20.
    EXPECT_EQ(cyclops->take_melee_damage(4), 20);
    EXPECT_EQ(asks.args("hit_stop"), (std::vector<std::string>{"0.022", "0.04", "0.04"}));
    // Ranged and magic hits ask for none.
    later();
    goblin->take_ranged_damage(3);
    later();
    goblin->take_magic_damage(3);
    EXPECT_EQ(asks.count("hit_stop"), 3u);
}

TEST_F(EnemyIntakeTest, AHitInsideTheImmunityWindowRemovesNothingButIsDiscovered) {
    EnemyController* e = spawn("troll");
    EXPECT_EQ(e->take_melee_damage(1), 10);
    SavedData::reset_instance();  // a fresh record: nothing discovered
    now_msec += 100;
    EXPECT_EQ(e->take_melee_damage(1), 0);
    EXPECT_EQ(asks.count("hit_stop"), 1u);
    // The first hit's entry was wiped with the old record, so this one can come only from the hit
    // that removed nothing.
    EXPECT_TRUE(SavedData::get().is_enemy_discovered("troll"));
}

TEST_F(EnemyIntakeTest, BossPopUpsOneInACooldownNoneForOthers) {
    EnemyController* cyclops = spawn("cyclops_boss");
    cyclops->take_ranged_damage(1);
    EXPECT_EQ(popups(), 1);
    // The pop-up cooldown runs in ticks: 6 make 0.1 s, and 8 more make 0.233 s against its 0.22 s.
    // later() is needed besides, or the immunity window would swallow the hit itself.
    tick(6);  // 0.1 s later
    later();
    cyclops->take_ranged_damage(1);
    EXPECT_EQ(popups(), 1);
    tick(8);  // past 0.22 s
    later();
    cyclops->take_ranged_damage(1);
    EXPECT_EQ(popups(), 2);
    eng::Label* label = nullptr;
    for (const auto& c : scene()->children())
        if (c->get_name().rfind("AffinityPopup", 0) == 0) label = dynamic_cast<eng::Label*>(c.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->get_text(), "EYE HIT!");
    EXPECT_EQ(label->z_index, 150);
    EXPECT_EQ(label->get_pivot_offset(), (eng::Vec2{26, 6}));  // scaled about its centre
    // Ticks do not age a pop-up: the first one is 14 ticks older than the second, and would
    // otherwise be at 0.68 s here and already freed.
    step(27);  // 0.45 s of frames: both still there
    EXPECT_EQ(popups(), 2);
    step(3);  // past 0.46 s: freed
    EXPECT_EQ(popups(), 0);
    // An ordinary enemy never shows one, even when shielded.
    spawn("goblin", nullptr, {}, {{"elite_modifier", "shielded"}})->take_ranged_damage(1);
    EXPECT_EQ(popups(), 0);
}

TEST_F(EnemyIntakeTest, TheGolemsShieldBlocksMagicOnly) {
    EnemyController* golem = spawn("stone_golem_boss");
    golem->_activate_golem_magic_shield(2.8);
    EXPECT_EQ(asks.args("show_boss_phase"), (std::vector<std::string>{"ARCANE SHIELD"}));
    EXPECT_EQ(asks.count("spawn_one_shot_effect", "lightning_strike"), 1u);
    // The name label is read after a tick, which is when it takes up the shield's text.
    tick();
    EXPECT_EQ(golem->bars.boss_name_label()->get_text(), "Mecha Stone Golem  -  ARCANE SHIELD");
    EXPECT_EQ(golem->take_magic_damage(2, {}, 0, "water"), 0);
    EXPECT_EQ(asks.count("spawn_one_shot_effect", "lightning_strike"), 2u);  // the shield flashes
    later(100);
    EXPECT_EQ(golem->take_magic_damage(2, {}, 0, "water"), 0);
    later();
    EXPECT_EQ(golem->take_melee_damage(2), 10);
    later();
    golem->take_damage(1);  // untyped: 10 HP through the shield
    // 10 from the melee hit and 10 from the untyped one; the two magic hits took nothing.
    EXPECT_EQ(golem->get_hp(), 260 - 20);
    // These 174 ticks and the one above make 2.92 s, past the shield's 2.8 s.
    tick(int(2.9 * 60));
    EXPECT_EQ(golem->bars.boss_name_label()->get_text(), "Mecha Stone Golem");
    later();
    EXPECT_EQ(golem->take_magic_damage(1, {}, 0, "water"), 20);
}

TEST_F(EnemyIntakeTest, StatusesStunBleedAndTheHpBar) {
    EnemyController* e = spawn("troll");
    e->apply_weapon_bleed(2);
    // The troll starts with 60 HP. The first loss of 10 has come after these 24 ticks, the second
    // after 57 in all.
    tick(int(0.4 * 60));
    EXPECT_EQ(e->get_hp(), 50);
    later(600);
    tick(int(0.55 * 60));
    EXPECT_EQ(e->get_hp(), 40);
    // A stunned enemy brakes and slides.
    e->apply_weapon_stun(0.5);
    e->velocity = {120, 0};
    tick();
    // Braking at 700 px/s per second takes about 11.67 off the speed in one tick.
    EXPECT_NEAR(e->velocity.x, 120 - 700.0f / 60, 1e-3);
    EXPECT_TRUE(e->statuses.stunned());
}

TEST_F(EnemyIntakeTest, TheBarShowsAfterAHitAndFadesOutByTwoPointFiveSeven) {
    EnemyController* e = spawn("troll");
    eng::ColorRect* bar = e->bars.hp_bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->get_name(), "EnemyHPBar");
    EXPECT_FLOAT_EQ(bar->modulate.a, 0.0f);
    EXPECT_EQ(bar->get_size(), (eng::Vec2{26, 2}));
    EXPECT_FLOAT_EQ(bar->get_position().y, -18.0f);  // no frames: the default offset
    e->set_hp(e->max_hp);  // a heal to full shows nothing
    EXPECT_FLOAT_EQ(bar->modulate.a, 0.0f);
    e->take_melee_damage(3);
    EXPECT_FLOAT_EQ(bar->modulate.a, 1.0f);
    // 30 of 60 HP are left, so the fill is half of the 26 px bar.
    EXPECT_FLOAT_EQ(e->bars.hp_fill()->get_size().x, 13.0f);
    step(int(2.2 * 60));
    EXPECT_FLOAT_EQ(bar->modulate.a, 1.0f);
    // 132 and 24 steps come to 2.6 s, just past the end of the fade.
    step(int(0.4 * 60));
    EXPECT_FLOAT_EQ(bar->modulate.a, 0.0f);
    // Killed from full HP: never shown.
    EnemyController* full = spawn("goblin");
    full->take_melee_damage(5);
    EXPECT_FLOAT_EQ(full->bars.hp_bar()->modulate.a, 0.0f);
    EXPECT_FLOAT_EQ(full->bars.hp_fill()->get_size().x, 0.0f);
}

TEST_F(EnemyIntakeTest, TheBarSitsOverTheIdleFrame) {
    write_frames("orc", "idle", 1, 0, 24, 24);
    write_frames("troll", "idle", 1, 0, 40, 40);
    write_frames("dragon", "idle", 1, 0, 8, 8);
    // The offsets fit half the frame height plus 6, with 15 as the least: 24 px gives 18, 40 px
    // gives 26, and 8 px would give 10 but is held at 15.
    EXPECT_FLOAT_EQ(spawn("orc")->bars.hp_bar()->get_position().y, -18.0f);
    EXPECT_FLOAT_EQ(spawn("troll")->bars.hp_bar()->get_position().y, -26.0f);
    EXPECT_FLOAT_EQ(spawn("dragon")->bars.hp_bar()->get_position().y, -15.0f);
}
