/*
 * Checks how an enemy gets its animation frames and how its sprite and state machine use them.
 * Picture files are written before the spawn, because a folder's set is built once and then
 * shared. The tests then call the hit, attack or locomotion methods, advance time and read back
 * the state, the running animation and the sprite's transform. An animation lasts its frame count
 * divided by its speed, which decides when an attack, a hurt or a death is over, within the limits
 * tested here.
 */
#include <gtest/gtest.h>

#include "engine/render/AnimatedSprite2D.h"
#include "scenes/characters/Enemies/Base/EnemyFSM.h"
#include "scenes/links/Recorder.h"
#include "tests/scenes/characters/Enemies/EnemyTestWorld.h"

using namespace game;
using qvtest::FixtureRoom;

namespace {

class EnemyLookTest : public qvtest::EnemyTest {
protected:
    eng::AnimatedSprite2D* sprite(EnemyController* e) { return e->animated_sprite(); }
    const eng::SpriteFrames& frames(EnemyController* e) { return *e->animated_sprite()->get_sprite_frames(); }
    int state(EnemyController* e) { return e->state_machine()->get_state(); }
};

}  // namespace

TEST_F(EnemyLookTest, FrameSetsFollowTheSourcesAndStopAtTheFirstGap) {
    write_frames("orc", "move", 6);
    write_frames("troll", "idle", 4);
    write_frames("troll", "idle", 1, 5);  // after a gap at 04: never read
    write_frames("troll", "attack", 3);
    write_frames("warg", "idle", 3);
    write_unreadable("warg", "idle", 1);  // exists but is no picture: skipped, the loop goes on
    write_frames("green_slime", "hurt", 2);
    struct Case {
        const char* kind;
        std::vector<std::pair<const char*, int>> anims;  // in the order added
    };
    // Missing animations borrow frames. The orc's move also serves as idle, hurt and dead, and the
    // troll's idle fills in the same way, while a lone hurt covers dead but not idle or move.
    // Attack is listed only for the troll, which has frames of its own for it. The warg's second
    // of three pictures cannot be read, which leaves 2 frames.
    const Case cases[] = {
        {"orc", {{"idle", 6}, {"move", 6}, {"hurt", 6}, {"dead", 6}}},
        {"troll", {{"idle", 4}, {"move", 4}, {"hurt", 4}, {"dead", 4}, {"attack", 3}}},
        {"warg", {{"idle", 2}, {"move", 2}, {"hurt", 2}, {"dead", 2}}},
        {"acid_slime", {{"hurt", 2}, {"dead", 2}}},  // green_slime's folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        eng::SpriteFramesRef f = EnemyLook::build_frames_for_kind(c.kind);
        std::vector<std::string> names = f->get_animation_names();
        // Ends the test on a differing count, because the loop below indexes names by the length
        // of the expected list.
        ASSERT_EQ(names.size(), c.anims.size());
        for (size_t i = 0; i < c.anims.size(); ++i) {
            EXPECT_EQ(names[i], c.anims[i].first);
            EXPECT_EQ(f->get_frame_count(names[i]), c.anims[i].second) << names[i];
        }
    }
    eng::SpriteFramesRef orc = EnemyLook::build_frames_for_kind("orc");
    EXPECT_TRUE(orc->get_animation_loop("idle"));
    EXPECT_DOUBLE_EQ(orc->get_animation_speed("idle"), 8.0);
    EXPECT_FALSE(orc->get_animation_loop("hurt"));
    EXPECT_DOUBLE_EQ(orc->get_animation_speed("dead"), 10.0);
}

TEST_F(EnemyLookTest, AKindWithoutFramesShowsTheGoblinsFromItsSetUp) {
    write_goblin();
    write_frames("demon", "idle", 2);
    EnemyController* lost = spawn("wizard");  // no folder at all
    // Nothing was written for the wizard, so the 4 idle frames and the attack are the goblin's.
    EXPECT_EQ(frames(lost).get_frame_count("idle"), 4);
    EXPECT_TRUE(frames(lost).has_animation("attack"));
    EXPECT_EQ(sprite(lost)->get_animation(), "idle");
    EXPECT_TRUE(sprite(lost)->is_playing());
    EnemyController* own = spawn("demon");
    EXPECT_EQ(frames(own).get_frame_count("idle"), 2);
    EXPECT_FALSE(frames(own).has_animation("attack"));  // its own folder, however thin
    EXPECT_EQ(state(own), EnemyFSM::IDLE);
}

TEST_F(EnemyLookTest, EnemiesOfOneFolderShareTheirFramesUntilThePictureCacheIsCleared) {
    write_frames("green_slime", "idle", 2);
    EnemyController* first = spawn("green_slime");
    EnemyController* second = spawn("acid_slime");  // green_slime's folder too
    // Compares the references and not the contents: both sprites must hold the very same set.
    EXPECT_EQ(sprite(first)->get_sprite_frames(), sprite(second)->get_sprite_frames());
    EXPECT_EQ(frames(first).get_frame_count("idle"), 2);
    write_frames("green_slime", "idle", 1, 2);  // a third frame on disk
    EXPECT_EQ(frames(spawn("green_slime")).get_frame_count("idle"), 2);  // the set built stands
    // Clearing the pictures makes the next spawn read the folder again. From then on two sets
    // exist for one folder, and first goes on using the older one.
    eng::clear_texture_cache();
    EnemyController* later = spawn("green_slime");
    EXPECT_EQ(frames(later).get_frame_count("idle"), 3);
    EXPECT_EQ(frames(first).get_frame_count("idle"), 2);  // the earlier enemy keeps its own
}

TEST_F(EnemyLookTest, TheVisualGuardRepairsAndRaisesAlphas) {
    write_goblin();
    write_frames("orc", "idle", 2);
    EnemyController* e = spawn("orc");
    // Zero alpha with uneven colours: the repair has to raise the alpha to 1 and leave red, green
    // and blue as they were.
    e->modulate = {0.5f, 0.6f, 0.7f, 0.0f};
    sprite(e)->self_modulate.a = 0.2f;
    sprite(e)->hide();
    sprite(e)->set_sprite_frames(std::make_shared<eng::SpriteFrames>());  // frames without anything
    tick();
    EXPECT_EQ(e->modulate, (eng::Color{0.5f, 0.6f, 0.7f, 1.0f}));
    EXPECT_FLOAT_EQ(sprite(e)->self_modulate.a, 1.0f);
    EXPECT_TRUE(sprite(e)->is_visible());
    EXPECT_GE(e->z_index, 10);
    EXPECT_GE(sprite(e)->z_index, 10);
    // The empty set is replaced by the goblin's 4 idle frames, not by the orc's own 2.
    EXPECT_EQ(frames(e).get_frame_count("idle"), 4);  // the goblin's
    EXPECT_EQ(sprite(e)->get_animation(), "idle");
    // A dying enemy is left as it is.
    EnemyController* dying = spawn("orc");
    // With no HP left the guard must keep its hands off, or it would lift the alpha of an enemy
    // that is fading out.
    dying->set_hp(0);
    dying->modulate.a = 0.3f;
    tick();
    EXPECT_FLOAT_EQ(dying->modulate.a, 0.3f);
}

TEST_F(EnemyLookTest, DeathFreesWhenItsAnimationEndsWithinItsBounds) {
    write_frames("orc", "idle", 2);
    write_frames("orc", "dead", 16);
    write_frames("troll", "idle", 2);
    write_frames("troll", "dead", 3);
    struct Case {
        const char* kind;
        double freed_by;  // seconds in dead
    };
    // At 10 frames a second the orc's 16 frames would take 1.6 s, but it is freed at 1.0 s. The
    // troll's 3 frames end inside the limit, at 0.3 s.
    for (const Case& c : {Case{"orc", 1.0}, Case{"troll", 0.3}}) {
        SCOPED_TRACE(c.kind);
        EnemyController* e = spawn(c.kind);
        // Turns false once the enemy is freed, when the raw pointer may no longer be used.
        eng::Ref<EnemyController> ref(e);
        e->take_melee_damage(100);
        ASSERT_EQ(state(e), EnemyFSM::DEAD);
        int steps = 0;
        // The bound of 120 steps, or 2 s, makes an enemy that is not freed fail the test instead
        // of hanging it.
        while (ref && steps < 120) {
            step();
            ++steps;
        }
        EXPECT_NEAR(steps / 60.0, c.freed_by, 2.5 / 60.0);
    }
    // Without a sprite: freed at the machine's next tick.
    auto bare = std::make_unique<EnemyController>("Orc");
    bare->add_child_new<EnemyFSM>();
    auto* e = static_cast<EnemyController*>(scene()->add_child(std::move(bare)));
    eng::Ref<EnemyController> ref(e);
    e->take_melee_damage(100);
    step();
    EXPECT_FALSE(ref);
}

TEST_F(EnemyLookTest, HurtReturnsToMoveAfterAtMostAQuarterSecond) {
    write_frames("orc", "idle", 2);
    write_frames("orc", "hurt", 5);  // 0.5 s of hurt
    EnemyController* e = spawn("orc");
    e->take_melee_damage(1);
    ASSERT_EQ(state(e), EnemyFSM::HURT);
    // 14 steps are 0.233 s and 16 are 0.267 s, on either side of the 0.25 s that cut the
    // half-second animation short.
    step(14);
    EXPECT_EQ(state(e), EnemyFSM::HURT);
    step(2);
    EXPECT_NE(state(e), EnemyFSM::HURT);
}

TEST_F(EnemyLookTest, LocomotionNeverCutsAPlayingAttack) {
    write_frames("orc", "idle", 2);
    write_frames("orc", "move", 2);
    write_frames("orc", "attack", 3);
    EnemyController* e = spawn("orc");
    e->_play_attack_if_available();
    e->_set_locomotion(true);
    // The request to move is dropped as a whole while the attack plays: the state stays put along
    // with the animation.
    EXPECT_EQ(state(e), EnemyFSM::IDLE);
    EXPECT_EQ(sprite(e)->get_animation(), "attack");
    // 20 frames make 0.33 s, enough for three pictures at 10 a second.
    for (int i = 0; i < 20; ++i) frame();  // the attack runs out (0.3 s)
    EXPECT_FALSE(sprite(e)->is_playing());
    e->_set_locomotion(false);  // same state: the finished attack gives way directly
    EXPECT_EQ(sprite(e)->get_animation(), "idle");
    e->_set_locomotion(true);
    EXPECT_EQ(state(e), EnemyFSM::MOVE);
    EXPECT_EQ(sprite(e)->get_animation(), "move");
}

TEST_F(EnemyLookTest, OnlyTheStoneKindsSquashInPlaceOfAttackFrames) {
    write_frames("stone_sentinel", "idle", 2);
    EnemyController* sentinel = spawn("stone_sentinel");
    // No attack pictures are on disk for either enemy, so it is the kind that decides which one
    // squashes.
    EnemyController* borrower = spawn("void_sentinel");
    // Taken before the attack starts, because the squash is measured against the sprite's resting
    // scale and must return to it.
    const eng::Vec2 rest = sprite(sentinel)->scale;
    sentinel->_play_attack_if_available();
    borrower->_play_attack_if_available();
    step(6);  // 0.1 s: the squash's first move is done
    EXPECT_NEAR(sprite(sentinel)->scale.x, 1.1f * rest.x, 0.02f);
    EXPECT_NEAR(sprite(sentinel)->position.y, -2.0f, 0.1f);
    EXPECT_EQ(sprite(borrower)->scale, rest);
    step(12);  // 0.3 s: back at rest
    EXPECT_NEAR(sprite(sentinel)->scale.x, rest.x, 1e-3);
    EXPECT_NEAR(sprite(sentinel)->scale.y, rest.y, 1e-3);
    EXPECT_NEAR(sprite(sentinel)->position.y, 0.0f, 1e-3);
}

TEST_F(EnemyLookTest, AHiddenGuardianIsUnseenAndUnhitUntilItsReveal) {
    FixtureRoom* room = add_room();
    // Has to exist before the spawn, since the elite sound is asked for while the guardian is
    // being placed.
    links::Recorder asks;
    EnemyController* g = spawn("goblin_king", room, {},
                               {{"secret_hidden", true}, {"secret_guardian", true}, {"champion", true},
                                {"ignore_room_clear", true}, {"elite_modifier", "swift"}});
    EXPECT_FALSE(g->is_visible());
    EXPECT_FALSE(g->is_in_group("enemies"));
    EXPECT_EQ(g->get_collision_layer(), 0u);
    // The bonuses are already in place while it is hidden; 30 of these points are what being a
    // champion adds.
    EXPECT_EQ(g->max_hp, 40 + 30 + 40);
    EXPECT_EQ(asks.count("play_sfx", "elite"), 1u);  // when its room places it, not at the reveal
    tick(3);
    EXPECT_FALSE(g->is_visible());
    // The next tick finds the flag cleared and gives back visibility, group and collision layer
    // together.
    g->set_meta("secret_hidden", false);
    tick();
    EXPECT_TRUE(g->is_visible());
    EXPECT_TRUE(g->is_in_group("enemies"));
    EXPECT_EQ(g->get_collision_layer(), 4u);
    EXPECT_EQ(asks.count("play_sfx", "elite"), 1u);
}
