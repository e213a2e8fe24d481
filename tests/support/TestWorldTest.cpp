// The test world itself: each world starts clean whatever the one before left, worlds nest, and
// scripted draws come out as asked.
#include <gtest/gtest.h>

#include "engine/io/UserDir.h"
#include "engine/math/Random.h"
#include "engine/os/OS.h"
#include "engine/physics/CharacterBody2D.h"
#include "engine/render/Node2D.h"
#include "support/TestWorld.h"

namespace {

TEST(TestWorld, EachWorldHasItsOwnFolderAndGivesTheOuterOneBack) {
    qvtest::TestWorld outer;
    const std::string outer_dir = eng::user_data_dir();
    EXPECT_EQ(outer_dir, outer.user_dir().string());
    outer.sd().gold = 12;
    std::filesystem::path inner_dir;
    {
        // The inner world is built while the outer one lives and ends first, at the close of this
        // block, so the folder is handed back in reverse order.
        qvtest::TestWorld inner;
        inner_dir = inner.user_dir();
        EXPECT_NE(inner_dir, outer.user_dir());
        EXPECT_EQ(inner.sd().gold, 0) << "a fresh run record";
        EXPECT_EQ(eng::OS::get().unix_time(), qvtest::TestWorld::START_UNIX_TIME);
    }
    // inner_dir is a copy declared outside the block, so it can still be checked once its world
    // has ended.
    EXPECT_FALSE(std::filesystem::exists(inner_dir));
    EXPECT_EQ(eng::user_data_dir(), outer_dir);
}

TEST(TestWorld, PiecesComeOnlyWhenAskedFor) {
    qvtest::TestWorld w;
    EXPECT_EQ(w.tree, nullptr);
    eng::Node2D* scene = w.use_plain_scene();
    ASSERT_NE(w.tree, nullptr);
    EXPECT_EQ(w.tree->current_scene(), static_cast<eng::Node*>(scene));
    EXPECT_EQ(&w.use_tree(), w.tree.get()) << "one tree per world";
    // The scene registry is global, so this also shows that nothing an earlier test registered is
    // left here.
    EXPECT_FALSE(eng::SceneRegistry::global().has("scenes/Game"));
    w.use_in_run_scenes();
    EXPECT_TRUE(eng::SceneRegistry::global().has("scenes/Game"));
    auto* body = w.add_player_body({5, 6});
    EXPECT_TRUE(body->is_in_group("player"));
    EXPECT_EQ(body->get_collision_layer(), 2u);
}

TEST(TestWorld, ScriptedDrawsComeOutAsWanted) {
    qvtest::TestWorld w;
    // One seed has to meet the three wishes together, which about one in 5 x 2 x 7 = 70 seeds
    // does. The draws below must come in this order with no other draw between them.
    qvtest::script_draws({{3, 5}, {0, 2}, {6, 7}});
    EXPECT_EQ(eng::global_rng().next_u32() % 5, 3u);
    EXPECT_EQ(eng::global_rng().next_u32() % 2, 0u);
    EXPECT_EQ(eng::global_rng().next_u32() % 7, 6u);
}

}  // namespace
