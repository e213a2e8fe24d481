#include "engine/render/AnimatedSprite2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Resources.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A resource root in a temporary folder, restored afterwards.
class FrameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = resource_roots();
        root_ = fs::temp_directory_path() / ("qv_frames_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "fx" / "burst");
        set_resource_roots({root_.string()});
        clear_texture_cache();
    }
    void TearDown() override {
        set_resource_roots(saved_);
        clear_texture_cache();
        fs::remove_all(root_);
    }
    void picture(const std::string& rel, int width) {
        ASSERT_TRUE(Image(width, 4, colors::white).save_png((root_ / rel).string()));
    }
    fs::path root_;
    std::vector<std::string> saved_;
};

TEST_F(FrameFolder, PicturesInNameOrderAnyCaseOtherFilesIgnored) {
    picture("fx/burst/b.PNG", 2);
    picture("fx/burst/a.png", 1);
    picture("fx/burst/frame_10.png", 4);
    picture("fx/burst/frame_2.png", 3);
    std::ofstream(root_ / "fx/burst/notes.txt") << "not a picture";
    std::ofstream(root_ / "fx/burst/broken.png") << "not a png either";

    SpriteFrames frames;
    EXPECT_EQ(frames.add_frames_from_folder("default", "res://fx/burst/"), 4);
    std::vector<int> widths;
    for (int i = 0; i < frames.get_frame_count("default"); ++i)
        widths.push_back(frames.get_frame_texture("default", i)->get_width());
    // Plain character order: "a" < "b" < "frame_10" < "frame_2".
    EXPECT_EQ(widths, (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(frames.add_frames_from_folder("none", "fx/missing"), 0);
    EXPECT_TRUE(frames.has_animation("none"));
}

TEST_F(FrameFolder, TexturesAreSharedThroughTheCache) {
    picture("fx/burst/a.png", 1);
    EXPECT_EQ(load_texture("fx/burst/a.png"), load_texture("res://fx/burst/a.png"));
    EXPECT_EQ(load_texture("fx/burst/zzz.png"), nullptr);
    EXPECT_EQ(load_texture("../outside.png"), nullptr);
}

SpriteFramesRef three_frames(bool loop, double fps) {
    auto f = std::make_shared<SpriteFrames>();
    f->add_animation("run");
    f->set_animation_loop("run", loop);
    f->set_animation_speed("run", fps);
    for (int i = 0; i < 3; ++i) f->add_frame("run", texture_from_image(Image(i + 1, 1)));
    f->add_animation("idle");
    f->add_frame("idle", texture_from_image(Image(5, 1)));
    return f;
}

TEST(AnimatedSprite2D, OneShotFinishesAfterItsLastFrameHasShown) {
    AnimatedSprite2D s;
    s.set_sprite_frames(three_frames(false, 10));
    int finished = 0;
    s.animation_finished.connect([&] { ++finished; });
    s.play("run");
    for (int i = 0; i < 29; ++i) s.advance(0.01);
    EXPECT_EQ(s.get_frame(), 2);
    EXPECT_TRUE(s.is_playing());
    s.advance(0.011);  // 0.3 s: three frames at 10 per second
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(s.get_frame(), 2);  // stays on its last frame
    EXPECT_EQ(finished, 1);
    s.advance(1.0);
    EXPECT_EQ(finished, 1);
}

TEST(AnimatedSprite2D, PlaySemantics) {
    AnimatedSprite2D s;
    s.set_sprite_frames(three_frames(false, 10));
    s.play("run");
    s.advance(0.15);
    EXPECT_EQ(s.get_frame(), 1);
    s.play("run");  // already playing: continues
    EXPECT_EQ(s.get_frame(), 1);
    s.advance(1.0);
    ASSERT_FALSE(s.is_playing());
    s.play("run");  // ran to its end: starts again
    EXPECT_EQ(s.get_frame(), 0);
    EXPECT_TRUE(s.is_playing());
    s.advance(0.15);
    s.play("idle");  // another one: from its first frame
    EXPECT_EQ(s.get_animation(), "idle");
    EXPECT_EQ(s.get_frame(), 0);
    EXPECT_EQ(s.current_texture()->get_width(), 5);
}

TEST(AnimatedSprite2D, LoopingWrapsAndSignals) {
    AnimatedSprite2D s;
    s.set_sprite_frames(three_frames(true, 10));
    int loops = 0;
    s.animation_looped.connect([&] { ++loops; });
    s.play("run");
    s.advance(0.35);
    EXPECT_EQ(s.get_frame(), 0);
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(s.is_playing());
    s.stop();
    EXPECT_FALSE(s.is_playing());
}

TEST(AnimatedSprite2D, MissingFramesDrawNothingAndDoNotCrash) {
    AnimatedSprite2D s;
    s.play("ghost");
    s.advance(1.0);
    EXPECT_EQ(s.current_texture(), nullptr);
    s.set_sprite_frames(std::make_shared<SpriteFrames>());
    s.play("ghost");
    s.advance(1.0);
    s.update_drawing();
    EXPECT_TRUE(s.commands().empty());
}

// A sprite goes on showing its own animation when the frame set it plays from gains or loses
// others, or when another frame set (even one made where a freed one stood) takes its place.
TEST(AnimatedSprite2D, KeepsItsAnimationWhileTheFrameSetChangesAroundIt) {
    AnimatedSprite2D s;
    SpriteFramesRef f = three_frames(true, 10);
    s.set_sprite_frames(f);
    s.play("idle");
    ASSERT_EQ(s.current_texture()->get_width(), 5);
    f->remove_animation("run");  // idle moves up a place
    EXPECT_EQ(s.current_texture()->get_width(), 5);
    f->add_animation("run");
    f->add_frame("run", texture_from_image(Image(7, 1)));
    s.play("run");
    EXPECT_EQ(s.current_texture()->get_width(), 7);
    s.set_frame(2);
    EXPECT_EQ(s.get_frame(), 0);  // one frame only now
    for (int round = 0; round < 3; ++round) {
        auto other = std::make_shared<SpriteFrames>();
        other->add_animation("run");
        other->set_animation_speed("run", 10);
        for (int i = 0; i < 2; ++i) other->add_frame("run", texture_from_image(Image(11 + i, 1)));
        s.set_sprite_frames(std::move(other));
        s.play("run");
        EXPECT_EQ(s.current_texture()->get_width(), 11);
        s.advance(0.15);
        EXPECT_EQ(s.current_texture()->get_width(), 12);
    }
}

// Each animation keeps its own settings whichever was asked for last, and removing or adding
// animations in between never makes one name answer for another.
TEST(SpriteFrames, EachNameFindsItsOwnAnimationInAnyOrder) {
    SpriteFrames f;
    for (const char* name : {"idle", "move", "attack"}) f.add_animation(name);
    f.set_animation_speed("idle", 1);
    f.set_animation_speed("move", 2);
    f.set_animation_speed("attack", 3);
    for (int round = 0; round < 2; ++round)
        for (auto [name, fps] : {std::pair{"attack", 3.0}, {"idle", 1.0}, {"attack", 3.0}, {"move", 2.0}})
            EXPECT_EQ(f.get_animation_speed(name), fps) << name;
    EXPECT_EQ(f.get_animation_speed("attack"), 3.0);
    f.remove_animation("idle");  // the one found last now stands elsewhere
    EXPECT_FALSE(f.has_animation("idle"));
    EXPECT_EQ(f.get_animation_speed("attack"), 3.0);
    EXPECT_EQ(f.get_animation_speed("move"), 2.0);
    f.remove_animation("attack");
    EXPECT_FALSE(f.has_animation("attack"));
    EXPECT_EQ(f.get_animation_speed("attack"), 0.0);
    f.add_animation("attack");
    EXPECT_EQ(f.get_animation_speed("attack"), 5.0);  // made anew with the default speed
    EXPECT_EQ(f.get_animation_speed("move"), 2.0);
}

}  // namespace
}  // namespace eng
