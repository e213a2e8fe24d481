/*
 * Puts a decoration with a child AnimationPlayer into a SceneTree and checks that entering the
 * tree, not building the node, starts the animation named "animation".
 */
#include "src/utils/PlayAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/render/AnimationPlayer.h"

using namespace eng;

TEST(PlayAnimation, StartsItsChildPlayersAnimationOnceReady) {
    SceneTree tree;
    auto deco = std::make_unique<game::PlayAnimation>("Torch");
    auto* player = deco->add_child_new<AnimationPlayer>("AnimationPlayer");
    auto anim = std::make_shared<Animation>();
    anim->loop = true;
    player->add_animation("animation", anim);
    // A second entry, so the check on the current name shows which of the two is picked.
    player->add_animation("other", std::make_shared<Animation>());
    EXPECT_FALSE(player->is_playing());
    tree.root()->add_child(std::move(deco));
    EXPECT_EQ(player->get_current_animation(), "animation");
    // A picture without a player is just a picture.
    EXPECT_NO_FATAL_FAILURE(tree.root()->add_child(std::make_unique<game::PlayAnimation>("Plain")));
}
