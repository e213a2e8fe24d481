// The spawn puff: registered at its scene path, it plays its frames once at 16 a second as soon as
// it enters a room and is gone when they end; without frames it goes at once.
#include <gtest/gtest.h>

#include "engine/core/SceneRegistry.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "scenes/characters/Enemies/Effects/SpawnExplosion.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class SpawnExplosionTest : public qvtest::WorldTest {
protected:
    void SetUp() override {
        register_enemy_scenes(eng::SceneRegistry::global());
        scene = use_plain_scene();
    }
    eng::Node2D* scene = nullptr;
};

TEST_F(SpawnExplosionTest, PlaysOnceOnEnteringAndFreesItselfAtTheEnd) {
    std::unique_ptr<eng::Node> made = eng::SceneRegistry::global().instance(SpawnExplosion::SCENE_PATH);
    auto* puff = dynamic_cast<SpawnExplosion*>(made.get());
    ASSERT_NE(puff, nullptr);
    const auto& frames = puff->get_sprite_frames();
    const int count = frames->get_frame_count("default");
    ASSERT_GT(count, 0);
    EXPECT_FALSE(frames->get_animation_loop("default"));
    EXPECT_DOUBLE_EQ(frames->get_animation_speed("default"), 16.0);
    EXPECT_FALSE(puff->is_playing());
    eng::Ref<SpawnExplosion> ref(puff);
    scene->add_child(std::move(made));
    EXPECT_TRUE(puff->is_playing());
    EXPECT_EQ(puff->get_animation(), "default");
    // Still there a frame before its last one ends, gone a few frames after.
    run_for((count - 1) / 16.0);
    EXPECT_NE(ref.get(), nullptr);
    run_for(0.2);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(SpawnExplosionTest, WithoutFramesItGoesAtOnce) {
    const std::vector<std::string> roots = eng::resource_roots();
    eng::set_resource_roots({(user_dir() / "empty").string()});
    eng::clear_texture_cache();
    auto* puff = scene->add_child_new<SpawnExplosion>();
    eng::Ref<SpawnExplosion> ref(puff);
    frame();
    EXPECT_EQ(ref.get(), nullptr);
    eng::set_resource_roots(roots);
    eng::clear_texture_cache();
}

}  // namespace
