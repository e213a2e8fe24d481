// The cracked front wall of a secret alcove: its set-up and looks, the hits that count whatever
// their damage, the kick and flash, and the break that counts the secret, reveals what it hides
// and reports the find.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Area2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/render/Polygon2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/ui/Label.h"
#include "scenes/links/Recorder.h"
#include "scenes/rooms/secrets/SecretVaultWall.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;

namespace {

// Each wall stands at (100, 60) in the world's game scene with a node of its own to hide. Hits are
// delivered by calling the damage methods directly, and the fixture's world then moves time on so
// that fades and frees can be observed.
class SecretVaultWallTest : public ::testing::Test {
protected:
    // The default size is a vertical opening, 10 px thick and 46 px long. A test may call this
    // several times; walls from earlier calls stay in the scene.
    SecretVaultWall* add_wall(const std::string& kind = "cracked", Vec2 size = {10, 46}) {
        hidden = w.game_scene->add_child_new<eng::Node2D>("SecretAlcove");
        // Hidden and with processing off is the state that the break has to undo, so both are set
        // here before the wall learns of the node.
        hidden->hide();
        hidden->set_process_mode(eng::ProcessMode::Disabled);
        auto* wall = w.game_scene->add_child_new<SecretVaultWall>();
        wall->position = {100, 60};
        wall->setup(size, hidden, "BLOOD SHRINE", kind);
        return wall;
    }
    // Shards are children of the game scene, not of the wall, so they can outlive it. One already
    // queued for deletion counts as gone although it is still in the child list.
    size_t shards() const {
        size_t n = 0;
        for (auto& c : w.game_scene->children())
            if (c->get_name().rfind("Shard", 0) == 0 && !c->is_queued_for_deletion()) ++n;
        return n;
    }

    qvtest::RoomTestWorld w;
    // Not owned, null until the first add_wall, and replaced by each later call, so it belongs to
    // the newest wall.
    eng::Node2D* hidden = nullptr;
};

TEST_F(SecretVaultWallTest, SetUpMakesASolidHittableWallWithARowOfCracks) {
    SecretVaultWall* wall = add_wall();
    // 5 is 1 + 4, so the wall is on two layers at once. The empty mask means it looks for nothing
    // itself.
    EXPECT_EQ(wall->get_collision_layer(), 5u);
    EXPECT_EQ(wall->get_collision_mask(), 0u);
    EXPECT_EQ(wall->z_index, 18);
    ASSERT_NE(wall->shape(), nullptr);
    EXPECT_EQ(wall->shape()->get_shape().size, Vec2(10, 46));
    // A vertical opening of 46 px: three decals, 16 px apart, turned a quarter.
    ASSERT_EQ(wall->decals().size(), 3u);
    // The row is centred on the wall: offsets -16, 0 and 16. The count follows the long side: 46 /
    // 16 is 2.875 and gives three.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(wall->decals()[i]->position, Vec2(0.0f, -16.0f + 16.0f * float(i)));
        EXPECT_NEAR(wall->decals()[i]->rotation, 1.5708f, 1e-4f);
        EXPECT_EQ(wall->decals()[i]->z_index, 1);
    }

    // A horizontal opening lies along x, unturned; a short one still has one decal.
    SecretVaultWall* flat = add_wall("cracked", {30, 10});
    // 30 / 16 is 1.875 and gives two. An even row straddles the centre, so the first decal sits
    // half a spacing out, at -8.
    ASSERT_EQ(flat->decals().size(), 2u);
    EXPECT_EQ(flat->decals()[0]->position, Vec2(-8, 0));
    EXPECT_FLOAT_EQ(flat->decals()[1]->rotation, 0.0f);
    EXPECT_EQ(add_wall("cracked", {4, 6})->decals().size(), 1u);
}

TEST_F(SecretVaultWallTest, EachEntranceKindHasItsLook) {
    struct Case {
        const char* kind;
        eng::Color tint;
        Vec2 scale;
        bool mark;
    };
    const Case cases[] = {
        {"cracked", {1, 1, 1, 1}, {1, 1}, false},
        {"rune", {0.62f, 0.8f, 1.18f, 0.78f}, {1, 1}, true},
        {"statue", {0.74f, 0.76f, 0.72f, 0.62f}, {0.92f, 1.12f}, false},
        {"concealed", {0.8f, 0.82f, 0.84f, 0.38f}, {1, 1}, false},
        {"unknown", {1, 1, 1, 1}, {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SecretVaultWall* wall = add_wall(c.kind);
        // The look applies to every decal in the row, not just the first.
        for (eng::Sprite2D* d : wall->decals()) {
            EXPECT_EQ(d->modulate, c.tint);
            EXPECT_EQ(d->scale, c.scale);
        }
        // An assertion, because the checks below dereference the mark. An unknown kind looks like
        // "cracked" and has none.
        ASSERT_EQ(wall->rune_mark() != nullptr, c.mark);
        if (!c.mark) continue;
        EXPECT_EQ(wall->rune_mark()->get_text(), "\u2726");
        EXPECT_EQ(wall->rune_mark()->get_position(), Vec2(-4, -7));
        // The mark is a UI label in the game world, so it must let mouse input through.
        EXPECT_EQ(wall->rune_mark()->get_mouse_filter(), eng::MouseFilter::Ignore);
    }
}

TEST_F(SecretVaultWallTest, ThreeHitsOfAnyStrengthBreakItOnceAndAFourthDoesNothing) {
    SecretVaultWall* wall = add_wall();
    // The secrets are compared as a difference, so the test does not depend on the count the run
    // record starts with.
    const int secrets_before = w.sd().run_secrets;
    // The damages 1, 500 and 0 each take one point, so hp goes 3, 2, 1, 0 through both damage
    // methods.
    wall->take_damage(1);
    EXPECT_EQ(wall->take_melee_damage(500, {1, 0}, 300), 0) << "the hitter books no HP dealt";
    EXPECT_EQ(wall->hp, 1);
    EXPECT_FALSE(wall->is_opened());
    EXPECT_EQ(w.sd().run_secrets, secrets_before);
    wall->take_damage(0);
    EXPECT_TRUE(wall->is_opened());
    // The layer is cleared within the breaking hit itself, while the shape is disabled only at the
    // end of the step.
    EXPECT_EQ(wall->get_collision_layer(), 0u);
    EXPECT_EQ(w.sd().run_secrets, secrets_before + 1);
    EXPECT_EQ(w.asked.count("play_sfx", "enemy_hit"), 3u);
    EXPECT_EQ(w.asked.count("play_sfx", "secret"), 1u);
    // The third hit still gives its ordinary 0.75 and the break adds 1.15 on top, hence four
    // entries for three hits.
    EXPECT_EQ(w.asked.args("impact_feedback"), (std::vector<std::string>{"0.75", "0.75", "0.75", "1.15"}));
    // The toast (which the run log also takes) and then the log line.
    std::vector<std::pair<std::string, std::string>> reports;
    // The scene link also receives other calls, such as the impact feedback. Filtering keeps the
    // order of the two reports, which is part of the check.
    for (auto& [op, arg] : w.asked.calls(links::SCENE))
        if (op == "show_pickup_toast" || op == "log_event") reports.emplace_back(op, arg);
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{
                           {"show_pickup_toast", "SECRET FOUND  -  BLOOD SHRINE"},
                           {"log_event", "Secret discovered: BLOOD SHRINE"}}));
    EXPECT_EQ(shards(), 7u);

    // During the fade a further hit is nothing at all.
    w.run_seconds(0.05);
    // Clearing the record makes whatever is found below the work of the two late hits alone.
    w.asked.clear();
    wall->take_damage(3);
    wall->take_melee_damage(3);
    EXPECT_TRUE(w.asked.asks().empty());
    EXPECT_EQ(w.sd().run_secrets, secrets_before + 1);

    // Its shapes go at the end of the step; it is gone after the fade, the shards after theirs.
    w.step();
    EXPECT_TRUE(wall->shape()->is_disabled());
    // Taken while the wall is still alive. It turns false once the wall is freed, when the raw
    // pointer may no longer be used.
    eng::Ref<SecretVaultWall> ref(wall);
    w.run_seconds(0.3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(shards(), 0u);
}

TEST_F(SecretVaultWallTest, AHitKicksAPixelAgainstItsDirectionAndFlashes) {
    struct Case {
        Vec2 dir;
        Vec2 kick;
    };
    // The kick is one pixel long whatever the length of the direction: (3, 4) has length 5 and
    // gives (-0.6, -0.8). A zero direction, or one as short as (-0.01, 0.02) with length 0.022,
    // falls back to (1, 0).
    for (const Case& c : {Case{{0, 0}, {1, 0}}, Case{{0, 3}, {0, -1}}, Case{{-0.01f, 0.02f}, {1, 0}},
                          Case{{3, 4}, {-0.6f, -0.8f}}}) {
        SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y);
        // Each case needs a fresh wall, because the third hit on a shared one would break it.
        SecretVaultWall* wall = add_wall();
        wall->take_damage(1, c.dir);
        EXPECT_NEAR(wall->position.x, 100 + c.kick.x, 1e-4f);
        EXPECT_NEAR(wall->position.y, 60 + c.kick.y, 1e-4f);
        EXPECT_EQ(wall->modulate, (eng::Color{1.28f, 1.16f, 0.92f, 1.0f}));
        w.run_for(0.12);
        EXPECT_NEAR(wall->position.x, 100, 1e-4f);
        EXPECT_NEAR(wall->position.y, 60, 1e-4f);
        EXPECT_EQ(wall->modulate, (eng::Color{1, 1, 1, 1}));
    }
}

TEST_F(SecretVaultWallTest, TheBreakRevealsTheAlcoveThenEachFurtherNodeOnce) {
    SecretVaultWall* wall = add_wall();
    auto* guardian = w.game_scene->add_child_new<eng::Node2D>("Guardian");
    // The guardian carries the hidden mark and the alcove does not. That difference decides below
    // which of them ends up marked as revealed.
    guardian->set_meta("secret_hidden", true);
    guardian->hide();
    guardian->set_process_mode(eng::ProcessMode::Disabled);
    auto* area = w.game_scene->add_child_new<eng::Area2D>("Ward");
    area->set_monitoring(false);
    area->set_monitorable(false);
    auto* gone = w.game_scene->add_child_new<eng::Node2D>("Gone");
    wall->add_reveal_node(guardian);
    wall->add_reveal_node(guardian);  // listed once
    wall->add_reveal_node(hidden);    // already the first
    wall->add_reveal_node(nullptr);
    wall->add_reveal_node(area);
    wall->add_reveal_node(gone);
    gone->queue_free();
    // Lets the queued node really be freed, so that the break meets a list entry whose node no
    // longer exists.
    w.frame();
    // Guardian, area and the freed node. The repeat, the alcove and null add nothing, while an
    // entry stays counted after its node is gone.
    EXPECT_EQ(wall->extra_reveal_count(), 3u);

    for (int i = 0; i < 3; ++i) wall->take_damage(1);
    for (eng::Node2D* n : {hidden, guardian}) {
        SCOPED_TRACE(n->get_name());
        EXPECT_TRUE(n->is_visible());
        // Visible but fully transparent: the reveal starts its fade from zero, so nothing pops
        // into view.
        EXPECT_FLOAT_EQ(n->modulate.a, 0.0f);
        EXPECT_EQ(n->get_process_mode(), eng::ProcessMode::Inherit);
    }
    // Both defaults are the opposite of the expected value, so a missing entry fails the test
    // instead of passing by default.
    EXPECT_FALSE(guardian->get_meta("secret_hidden", true).to_bool());
    EXPECT_TRUE(guardian->get_meta("secret_revealed", false).to_bool());
    EXPECT_FALSE(hidden->has_meta("secret_revealed")) << "only a hidden node is marked revealed";
    EXPECT_FALSE(area->is_monitoring()) << "switched on at the end of the step";
    w.step();
    EXPECT_TRUE(area->is_monitoring());
    EXPECT_TRUE(area->is_monitorable());

    // The fade outlives the wall (gone at 0.16 s) and ends at full opacity at 0.26 s.
    w.run_seconds(0.12);
    EXPECT_GT(hidden->modulate.a, 0.3f);
    EXPECT_LT(hidden->modulate.a, 1.0f);
    w.run_seconds(0.15);
    EXPECT_FLOAT_EQ(hidden->modulate.a, 1.0f);
}

}  // namespace
