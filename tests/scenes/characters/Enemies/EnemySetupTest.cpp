/*
 * Checks what an enemy has become once it is in the scene: its id, HP, speed, colours, markers and
 * its tie to a room. The floor and the metadata feed this set-up, so they are given before or with
 * the spawn, and most results can be read at once without a tick. Base values per kind are changed
 * by floor, elite modifier, champion flag and room modifier, with bosses left out of the elite
 * part. Later tests free enemies, rooms and the player, and run time on before they look, because
 * queue_free does not act at once.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/Polygon2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "scenes/characters/Enemies/Base/EnemyFSM.h"
#include "scenes/links/Recorder.h"
#include "src/services/SavedData.h"
#include "tests/scenes/characters/Enemies/EnemyTestWorld.h"

using namespace game;
using qvtest::FixtureRoom;

namespace {

class EnemySetup : public qvtest::EnemyTest {};

// A controller built by hand: no scene path, so "auto" falls back to the node's name.
EnemyController* add_bare(eng::Node* parent, const std::string& name, const std::string& archetype = "auto") {
    // The archetype and both children go in before add_child, because id, HP and speed are settled
    // by the time it returns. The parent then owns the enemy, and the caller merely borrows the
    // pointer.
    auto e = std::make_unique<EnemyController>(name);
    e->archetype = archetype;
    e->add_child_new<eng::AnimatedSprite2D>("AnimatedSprite2D");
    e->add_child_new<EnemyFSM>();
    return static_cast<EnemyController*>(parent->add_child(std::move(e)));
}

}  // namespace

TEST_F(EnemySetup, TheIdComesFromTheExportTheScenePathOrTheName) {
    struct Case {
        const char* how;
        EnemyController* enemy;
        const char* kind;
        int hp;
        float speed;
    };
    // A node name in camel case becomes an id in snake case, and a set archetype wins over the
    // name. An id unknown to the table is kept, as goblin_overlord shows, but comes with 20 HP and
    // speed 62, the same as the goblin.
    const Case cases[] = {
        {"scene path", spawn("forest_mushroom"), "forest_mushroom", 20, 29},
        {"node name", add_bare(scene(), "GoblinBomber"), "goblin_bomber", 30, 48},
        {"export wins", add_bare(scene(), "ForestMushroom", "troll"), "troll", 60, 31},
        {"unknown id", add_bare(scene(), "GoblinOverlord"), "goblin_overlord", 20, 62},
        {"goblin", spawn("goblin"), "goblin", 20, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_NE(c.enemy, nullptr);
        EXPECT_EQ(c.enemy->kind(), c.kind);
        EXPECT_EQ(c.enemy->max_hp, c.hp);
        EXPECT_EQ(c.enemy->get_hp(), c.hp);
        EXPECT_FLOAT_EQ(c.enemy->move_speed, c.speed);
    }
    EXPECT_EQ(cases[3].enemy->_enemy_display_name(), "Goblin Overlord");
}

TEST_F(EnemySetup, FloorScalingAndElitesOnTheTablesValues) {
    struct Case {
        const char* id;
        int floor;
        const char* modifier;
        int hp;
    };
    // The goblin's 20 HP fit 15 per cent more for each floor after the first: 20 * 1.45 = 29 on
    // floor 4. The minotaur's 220 fit 18 per cent: 220 * 1.36 = 299.2, so 299 on floor 3. Floor 0
    // counts like floor 1, and a huge floor stops at INT_MAX instead of overflowing.
    for (const Case& c : {Case{"goblin", 4, "", 29}, Case{"armored_orc", 6, "", 123}, Case{"minotaur_boss", 3, "", 299},
                          Case{"armored_orc", 3, "armored", 117}, Case{"goblin", 1, "", 20}, Case{"goblin", 0, "", 20},
                          Case{"goblin", 2000000000, "", INT_MAX}, Case{"slime_boss", 2000000000, "", INT_MAX}}) {
        // Must come before the spawn, as the enemy is scaled while it is set up and not
        // afterwards.
        set_floor(c.floor);
        EnemyController* e = spawn(c.id, nullptr, {}, {{"elite_modifier", c.modifier}});
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->max_hp, c.hp) << c.id << " on floor " << c.floor;
        EXPECT_EQ(e->get_hp(), c.hp) << c.id << " on floor " << c.floor;
    }
    set_floor(2000000000);
    // Speed has a ceiling of its own: even this floor gives no more than 1.12 times the base.
    EXPECT_FLOAT_EQ(spawn("goblin")->move_speed, 62.0f * 1.12f);
}

TEST_F(EnemySetup, TheBossHudStartsFromTheScaledHp) {
    set_floor(4);
    EnemyController* boss = spawn("minotaur_boss");
    ASSERT_NE(boss->bars.boss_hud(), nullptr);
    EXPECT_EQ(boss->bars.boss_hud()->layer, 25);
    EXPECT_EQ(boss->bars.boss_hud()->get_name(), "BossHUD");
    EXPECT_EQ(boss->bars.boss_name_label()->get_text(), "Minotaur");
    EXPECT_EQ(boss->bars.boss_value_label()->get_text(), "339 / 339");
    EXPECT_EQ(boss->bars.hp_bar(), nullptr);
    EXPECT_EQ(boss->take_melee_damage(4), 40);
    // The HUD follows within the damage call, with no tick between: 339 less 40 is 299.
    EXPECT_EQ(boss->bars.boss_value_label()->get_text(), "299 / 339");
    EXPECT_DOUBLE_EQ(boss->bars.boss_bar()->get_value(), 299.0);
}

TEST_F(EnemySetup, EliteModifiersBonusesTintAndAffix) {
    struct Case {
        const char* modifier;
        bool champion;
        int hp;
        float speed;
        eng::Color tint;
        const char* label;
    };
    // A champion gains 30 HP and a speed factor of 1.08 on top of its modifier. Vampiric adds 10
    // HP, so a vampiric champion goblin has 20 + 10 + 30 = 60. A modifier that is not known, such
    // as sparkly, changes nothing and gets neither label nor icon.
    const Case cases[] = {
        {"swift", false, 20, 62 * 1.28f, {0.78f, 1.0f, 0.82f, 1}, "SWIFT"},
        {"swift", true, 50, 62 * 1.08f * 1.28f, {0.78f, 1.0f, 0.82f, 1}, "CHAMPION \u00b7 SWIFT"},
        {"vampiric", true, 60, 62 * 1.08f, {0.88f, 0.52f, 0.68f, 1}, "CHAMPION \u00b7 VAMPIRIC"},
        {"vampiric", false, 30, 62, {0.88f, 0.52f, 0.68f, 1}, "VAMPIRIC"},
        {"arcane", false, 20, 62 * 1.08f, {0.72f, 0.58f, 1.0f, 1}, "ARCANE"},
        {"shielded", false, 40, 62, {0.62f, 0.82f, 1.0f, 1}, "SHIELDED"},
        {"sparkly", false, 20, 62, {1, 1, 1, 1}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifier);
        EnemyController* e = spawn("goblin", nullptr, {}, {{"elite_modifier", c.modifier}, {"champion", c.champion}});
        EXPECT_EQ(e->max_hp, c.hp);
        EXPECT_NEAR(e->move_speed, c.speed, 1e-3);
        EXPECT_EQ(e->self_modulate, c.tint);
        // The sprite and the other children keep their own colours.
        EXPECT_EQ(e->animated_sprite()->modulate, (eng::Color{1, 1, 1, 1}));
        if (c.label) {
            ASSERT_NE(e->elite.label(), nullptr);
            EXPECT_EQ(e->elite.label()->get_text(), c.label);
            ASSERT_NE(e->elite.icon(), nullptr);
            EXPECT_EQ(e->elite.icon()->get_name(), "EliteAffixIcon");
            EXPECT_EQ(e->elite.icon()->z_index, 145);
        } else {
            EXPECT_EQ(e->elite.label(), nullptr);
            EXPECT_EQ(e->elite.icon(), nullptr);
        }
    }
    // The champion flag counts only as the boolean true.
    EnemyController* text_flag = spawn("goblin", nullptr, {}, {{"elite_modifier", "swift"}, {"champion", "true"}});
    // Swift adds no HP of its own, so 20 means that the champion's 30 were held back.
    EXPECT_EQ(text_flag->max_hp, 20);
}

TEST_F(EnemySetup, ABossWithAModifierGetsNothing) {
    EnemyController* boss =
        spawn("minotaur_boss", nullptr, {}, {{"elite_modifier", "armored"}, {"champion", true}, {"room_modifier", "haste"}});
    // The minotaur's plain base: neither armored nor champion has added to it.
    EXPECT_EQ(boss->max_hp, 220);
    EXPECT_FLOAT_EQ(boss->move_speed, 44.0f * 1.18f);  // the room's haste still acts
    EXPECT_EQ(boss->self_modulate, (eng::Color{1, 1, 1, 1}));
    EXPECT_EQ(boss->elite.icon(), nullptr);
    EXPECT_EQ(boss->elite.label(), nullptr);
}

TEST_F(EnemySetup, HasteAndArcaneSpeedTheAttackCooldown) {
    EnemyController* e = spawn("goblin", nullptr, {}, {{"elite_modifier", "arcane"}, {"room_modifier", "haste"}});
    EXPECT_DOUBLE_EQ(e->_ability_cd, 0.55);
    EXPECT_NEAR(e->elite.cooldown_rate(), 1.6875, 1e-12);
    EXPECT_NEAR(e->move_speed, 62 * 1.08f * 1.18f, 1e-3);
    tick(6);
    // Six ticks are 0.1 s, which at this rate takes 0.16875 off and leaves 0.38125.
    EXPECT_NEAR(e->_ability_cd, 0.55 - 6 * (1.0 / 60.0) * 1.6875, 1e-9);
    EnemyController* plain = spawn("goblin");
    // 32 ticks are 0.533 s and 34 are 0.567 s. The countdown ends at exactly 0 and does not go
    // below.
    tick(32);
    EXPECT_GT(plain->_ability_cd, 0.0);  // still waiting within its first 0.55 s
    tick(2);
    EXPECT_DOUBLE_EQ(plain->_ability_cd, 0.0);
}

TEST_F(EnemySetup, TheGroundMarkerIsTheFirstChild) {
    EnemyController* e = spawn("goblin");
    // The cast gives null when some other node comes first, and the assertion then ends the test
    // before the pointer is used.
    auto* marker = dynamic_cast<eng::Polygon2D*>(e->get_child(0));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->get_name(), "ReadabilityMarker");
    EXPECT_EQ(marker->z_index, -1);
    EXPECT_EQ(marker->position, (eng::Vec2{0, 4}));
    EXPECT_EQ(marker->get_polygon().size(), 4u);
    EXPECT_EQ(marker->get_color(), (eng::Color{0.42f, 0.10f, 0.10f, 0.58f}));
}

TEST_F(EnemySetup, TheSceneIsABodyOnLayerFourInEnemies) {
    EnemyController* ghost = spawn("ghost");
    EXPECT_TRUE(ghost->is_in_group("enemies"));
    EXPECT_EQ(ghost->get_collision_layer(), 4u);
    EXPECT_EQ(ghost->get_collision_mask(), 1u);
    EXPECT_TRUE(ghost->flying);
    EXPECT_FALSE(spawn("goblin")->flying);
    EXPECT_EQ(ghost->get_node("FiniteStateMachine") != nullptr, true);
    // A row added to the table without a registered scene fails here.
    for (const auto& row : ENEMY_ARCHETYPES) EXPECT_TRUE(eng::SceneRegistry::global().has(enemy_scene_path(row.id)));
}

TEST_F(EnemySetup, TheRoomCountsItsCountedEnemiesOff) {
    FixtureRoom* room = add_room();
    EnemyController* a = spawn("goblin", room);
    EnemyController* b = spawn("goblin", room);
    EnemyController* guardian = spawn("goblin_king", room, {}, {{"ignore_room_clear", true}});
    // Two and not three: the guardian carries ignore_room_clear, so its removal below must leave
    // the count alone.
    room->activate(2);
    EXPECT_TRUE(a->is_tied_to_room());
    EXPECT_FALSE(guardian->is_tied_to_room());
    guardian->queue_free();
    tick();
    EXPECT_EQ(room->num_enemies, 2);
    a->queue_free();
    tick();
    EXPECT_EQ(room->num_enemies, 1);
    // Set up just before the last counted enemy goes, so the one message expected below belongs to
    // that removal.
    links::Recorder asks;
    b->queue_free();
    tick();
    EXPECT_EQ(room->num_enemies, 0);
    // Allows 20 steps for the message to come. The test that frees a whole room waits as long,
    // which gives its silence a meaning.
    step(20);
    EXPECT_EQ(asks.count("show_room_clear"), 1u);
    // An enemy under anything but a room is counted by nobody.
    EXPECT_FALSE(spawn("goblin")->is_tied_to_room());
}

TEST_F(EnemySetup, FreeingTheFloorOpensNoRoom) {
    FixtureRoom* room = add_room();
    spawn("goblin", room);
    spawn("goblin", room);
    room->activate(2);
    links::Recorder asks;
    eng::Ref<FixtureRoom> ref(room);
    // The two enemies go down with their room, and their leaving must not pass for a cleared room.
    room->queue_free();
    step(20);
    EXPECT_FALSE(ref);
    EXPECT_EQ(asks.count("show_room_clear"), 0u);
}

TEST_F(EnemySetup, AContactHitCarriesTheFloorFactorAndTheSceneName) {
    set_floor(3);
    Player* player = add_player({40, 0});
    const int before = player->get_hp();
    EnemyController* boss = spawn("minotaur_boss");
    boss->apply_contact_damage();
    // One unit is 10 HP, and 10 * 1.16 = 11.6 is rounded to 12.
    EXPECT_EQ(before - player->get_hp(), 12);  // 1 unit x 1.16
    later();
    // 5 HP is less than the 12 of a contact hit, so the next one kills and records its cause.
    player->set_hp(5);
    boss->apply_contact_damage();
    EXPECT_EQ(SavedData::get().last_death_cause, "Minotaur");  // "MinotaurBoss" without "Boss"
    // Without a player nothing happens.
    player->queue_free();
    // Lets the removal take effect, so that the next enemy really finds no player.
    tick();
    // Nothing is compared here: the call just has to return normally.
    spawn("goblin")->apply_contact_damage();
}
