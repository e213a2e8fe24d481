#pragma once
// A sprite that plays the animations of a frame set.
//
// play(): playing the animation that is already playing continues it; playing one that has run
// to its end starts it again; playing another starts that one at its first frame. A looping
// animation wraps; one that does not stops on its last frame once that frame has been shown for
// its time (so N frames at F fps last N / F seconds), reports that it is not playing and emits
// `animation_finished`.
#include <string>

#include "engine/core/Signal.h"
#include "engine/render/SpriteBase.h"
#include "engine/render/SpriteFrames.h"

namespace eng {

class AnimatedSprite2D : public SpriteBase {
public:
    using SpriteBase::SpriteBase;

    void set_sprite_frames(SpriteFramesRef frames);
    const SpriteFramesRef& get_sprite_frames() const { return frames_; }

    // An empty name plays the current animation.
    void play(const std::string& anim = {}, double custom_speed = 1.0);
    // Stops and returns to the first frame.
    void stop();
    // Stops where it is.
    void pause();
    bool is_playing() const { return playing_; }

    // Selecting another animation keeps the playing state and goes to its first frame.
    void set_animation(const std::string& anim);
    const std::string& get_animation() const { return anim_; }
    void set_frame(int frame);
    int get_frame() const { return frame_; }
    double speed_scale = 1.0;


    // The texture of the current frame, or null.
    TextureRef current_texture() const;

    Signal<> animation_finished;
    Signal<> animation_looped;
    Signal<> frame_changed;
    Signal<> animation_changed;

    // Advances the animation (also called every frame while in the tree).
    void advance(double delta);
    void _process(double delta) override { advance(delta); }
    void _draw() override;

private:
    // The place of the animation playing in the frame set, kept until either changes.
    size_t anim_at() const;
    void forget_anim_at() { seen_frames_ = nullptr; }

    SpriteFramesRef frames_;
    mutable const SpriteFrames* seen_frames_ = nullptr;
    mutable uint64_t seen_layout_ = 0;
    mutable size_t seen_at_ = SpriteFrames::kNone;
    std::string anim_ = "default";
    int frame_ = 0;
    double progress_ = 0.0;  // fraction of the current frame shown
    double custom_speed_ = 1.0;
    bool playing_ = false;
    bool finished_ = false;  // a non-looping animation ran to its end
};

}  // namespace eng
