// One-shot effects: frames from the effect's folder in name order, one play, then gone; a key,
// folder or picture that is missing makes the effect vanish by the next frame.
#include "src/vfx/OneShotVFX.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Texture.h"
#include "scenes/links/InRunScene.h"
#include "scenes/vfx/VfxScenes.h"
#include "support/TestWorld.h"

using namespace eng;
using game::OneShotVFX;

namespace {

namespace fs = std::filesystem;

// A test world with the effects' folders in a content root of its own (the world puts the
// game's roots back when it ends).
class OneShotEffects : public qvtest::WorldTest {
protected:
    void SetUp() override {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("qv_vfx_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(root_);
        set_resource_roots({root_.string()});
        clear_texture_cache();
        game::register_vfx_scenes(SceneRegistry::global());
        caller = use_plain_scene("Game")->add_child(std::make_unique<Node2D>("Caller"));
    }
    void TearDown() override {
        tree.reset();
        clear_texture_cache();
        fs::remove_all(root_);
    }
    void picture(const std::string& rel, int width) {
        fs::create_directories((root_ / rel).parent_path());
        ASSERT_TRUE(Image(width, 3, colors::white).save_png((root_ / rel).string()));
    }
    void text_file(const std::string& rel) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << "not a picture";
    }
    // Asks for the effect as a fighter would and gives the node it placed.
    OneShotVFX* spawn(const std::string& key, Vec2 at = {}, float rotation = 0.0f, float scale = 1.0f,
                      bool flip = false) {
        size_t before = tree->current_scene()->get_child_count();
        EXPECT_TRUE(game::links::spawn_one_shot_effect(caller, key, at, rotation, scale, flip));
        if (tree->current_scene()->get_child_count() != before + 1) return nullptr;
        return dynamic_cast<OneShotVFX*>(tree->current_scene()->children().back().get());
    }

    Node* caller = nullptr;
    fs::path root_;
};

TEST_F(OneShotEffects, PlaysThePicturesOfItsFolderInNameOrderOnceAtThePoint) {
    picture("assets/vfx/melee/sword_slash/b.PNG", 2);
    picture("assets/vfx/melee/sword_slash/a.png", 1);
    text_file("assets/vfx/melee/sword_slash/notes.txt");
    OneShotVFX* fx = spawn("sword_slash", {40, 12}, 0.5f, 2.0f, true);
    ASSERT_NE(fx, nullptr);
    AnimatedSprite2D* s = fx->sprite();
    const SpriteFrames& f = *s->get_sprite_frames();
    ASSERT_EQ(f.get_frame_count("default"), 2);
    EXPECT_EQ(f.get_frame_texture("default", 0)->get_width(), 1);
    EXPECT_EQ(f.get_frame_texture("default", 1)->get_width(), 2);
    EXPECT_FALSE(f.get_animation_loop("default"));
    EXPECT_DOUBLE_EQ(f.get_animation_speed("default"), 24.0);
    EXPECT_TRUE(s->is_playing());
    EXPECT_TRUE(s->is_flipped_h());
    EXPECT_EQ(fx->get_global_position(), (Vec2{40, 12}));
    EXPECT_FLOAT_EQ(fx->rotation, 0.5f);
    EXPECT_FLOAT_EQ(fx->scale.x, 0.56f * 2.0f);
    EXPECT_EQ(fx->z_index, OneShotVFX::DRAW_ORDER);

    Ref<Node> alive(fx);
    frames(4);  // 2 frames at 24/s: 0.083 s
    EXPECT_TRUE(alive);
    frames(2);
    EXPECT_FALSE(alive);
}

TEST_F(OneShotEffects, OnePictureShowsOnceThenTheEffectIsGone) {
    picture("assets/vfx/melee/hammer_impact/only.png", 4);
    OneShotVFX* fx = spawn("hammer_impact", {}, 0.0f, 0.5f);
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->scale.x, 0.23f, 1e-6);  // the row's 0.46 times the asked 0.5
    Ref<Node> alive(fx);
    frames(2);  // one frame at 22/s lasts 0.045 s
    EXPECT_TRUE(alive);
    frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(OneShotEffects, NothingToPlayVanishesByTheNextFrame) {
    text_file("assets/vfx/fire/impact/readme.txt");                 // no picture at all
    text_file("assets/vfx/water/wave/fake.png");                    // a name, but no picture
    fs::create_directories(root_ / "assets/vfx/earth/impact");      // empty
    for (const char* key : {"no_such_effect", "fire_impact", "water_wave", "earth_impact", "necro_cast"}) {
        OneShotVFX* fx = spawn(key);
        ASSERT_NE(fx, nullptr) << key;
        Ref<Node> alive(fx);
        EXPECT_FALSE(fx->is_visible()) << key;
        frames(1);
        EXPECT_FALSE(alive) << key;
    }
}

TEST_F(OneShotEffects, ASecondSetupPlaysAgainWithOneEndHandler) {
    picture("assets/vfx/movement/dash_smoke/01.png", 1);
    OneShotVFX* fx = spawn("dash_smoke");
    ASSERT_NE(fx, nullptr);
    fx->setup("dash_smoke", {3, 3});
    EXPECT_EQ(fx->sprite()->animation_finished.connection_count(), 1u);
}

TEST_F(OneShotEffects, EffectsOfOneKeyShareFramesUntilThePicturesAreReloaded) {
    picture("assets/vfx/fire/impact/01.png", 1);
    picture("assets/vfx/earth/impact/01.png", 2);
    OneShotVFX* first = spawn("fire_impact");
    OneShotVFX* second = spawn("fire_impact");
    OneShotVFX* other = spawn("earth_impact");
    ASSERT_TRUE(first && second && other);
    EXPECT_EQ(first->sprite()->get_sprite_frames(), second->sprite()->get_sprite_frames());
    EXPECT_NE(first->sprite()->get_sprite_frames(), other->sprite()->get_sprite_frames());
    // Each plays from its own start: the place in the frames is the sprite's.
    frames(1);
    OneShotVFX* late = spawn("fire_impact");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->sprite()->get_frame(), 0);

    // A picture redrawn and the cache cleared: the next effect shows the new one.
    picture("assets/vfx/fire/impact/01.png", 5);
    clear_texture_cache();
    OneShotVFX* fresh = spawn("fire_impact");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->sprite()->get_sprite_frames(), first->sprite()->get_sprite_frames());
    EXPECT_EQ(fresh->sprite()->get_sprite_frames()->get_frame_texture("default", 0)->get_width(), 5);
}

TEST_F(OneShotEffects, NoCurrentSceneMakesNoEffect) {
    Node2D loose("Loose");
    EXPECT_FALSE(game::links::spawn_one_shot_effect(&loose, "sword_slash", {}));
}

TEST(OneShotEffectTable, EveryRowHasItsOwnKeyAndAFolderUnderTheVfxAssets) {
    for (size_t i = 0; i < OneShotVFX::EFFECTS.size(); ++i) {
        const auto& row = OneShotVFX::EFFECTS[i];
        EXPECT_EQ(OneShotVFX::find_effect(row.key), &row);
        EXPECT_EQ(row.folder.rfind("assets/vfx/", 0), 0u) << row.key;
    }
    EXPECT_EQ(OneShotVFX::find_effect("Sword_Slash"), nullptr);
}

}  // namespace
