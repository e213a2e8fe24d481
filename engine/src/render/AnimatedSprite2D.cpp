/*
 * Plays named frame animations: advance() turns elapsed time into whole frame steps, and _draw()
 * paints the texture of the frame reached. The animation is held by name in anim_ and looked up
 * through anim_at(), which remembers the index it found. Signal handlers run in the middle of
 * advance() and may pause, switch or destroy the sprite, so state is settled before a signal goes
 * out and checked again after it.
 */
#include "engine/render/AnimatedSprite2D.h"

#include <algorithm>

namespace eng {

size_t AnimatedSprite2D::anim_at() const {
    const SpriteFrames* f = frames_.get();
    if (!f) return SpriteFrames::kNone;
    // The remembered index is dropped when the frames object or its layout changes. A change of
    // anim_ is not noticed here, so code that writes anim_ has to call forget_anim_at().
    if (f != seen_frames_ || f->layout() != seen_layout_) {
        seen_frames_ = f;
        seen_layout_ = f->layout();
        seen_at_ = f->index_of(anim_);
    }
    return seen_at_;
}

void AnimatedSprite2D::set_sprite_frames(SpriteFramesRef frames) {
    frames_ = std::move(frames);
    forget_anim_at();
    // If the new frames lack the current animation, the first listed one replaces it; with an
    // empty list the name stays as it was.
    if (frames_ && !frames_->has_animation(anim_)) {
        auto names = frames_->get_animation_names();
        if (!names.empty()) anim_ = names.front();
    }
    frame_ = 0;
    progress_ = 0.0;
    finished_ = false;
    queue_redraw();
}

void AnimatedSprite2D::play(const std::string& anim, double custom_speed) {
    std::string name = anim.empty() ? anim_ : anim;
    custom_speed_ = custom_speed;
    if (name != anim_) {
        anim_ = name;
        forget_anim_at();
        frame_ = 0;
        progress_ = 0.0;
        finished_ = false;
        animation_changed.emit();
        frame_changed.emit();
        queue_redraw();
    } else if (finished_) {
        // Run to its end: start again.
        frame_ = 0;
        progress_ = 0.0;
        finished_ = false;
        frame_changed.emit();
        queue_redraw();
    }
    playing_ = true;
}

void AnimatedSprite2D::stop() {
    playing_ = false;
    finished_ = false;
    progress_ = 0.0;
    if (frame_ != 0) frame_ = 0, queue_redraw();
}

void AnimatedSprite2D::pause() { playing_ = false; }

void AnimatedSprite2D::set_animation(const std::string& anim) {
    if (anim == anim_) return;
    anim_ = anim;
    forget_anim_at();
    frame_ = 0;
    progress_ = 0.0;
    finished_ = false;
    animation_changed.emit();
    queue_redraw();
}

void AnimatedSprite2D::set_frame(int frame) {
    int count = frames_ ? frames_->frame_count_at(anim_at()) : 0;
    // The inner max keeps the upper bound at 0 or more when there are no frames, since std::clamp
    // needs low <= high.
    int f = std::clamp(frame, 0, std::max(0, count - 1));
    progress_ = 0.0;
    finished_ = false;
    if (f != frame_) {
        frame_ = f;
        frame_changed.emit();
        queue_redraw();
    }
}


TextureRef AnimatedSprite2D::current_texture() const {
    return frames_ ? frames_->frame_at(anim_at(), frame_) : nullptr;
}

void AnimatedSprite2D::advance(double delta) {
    if (!playing_ || !frames_) return;
    const size_t at = anim_at();
    int count = frames_->frame_count_at(at);
    double fps = frames_->speed_at(at) * speed_scale * custom_speed_;
    if (count <= 0 || fps <= 0.0 || delta <= 0.0) return;
    // At 10 frames per second a delta of 0.25 adds 2.5: two frame steps are taken and 0.5 is
    // carried to the next tick.
    progress_ += delta * fps;
    Ref<AnimatedSprite2D> self(this);
    while (progress_ >= 1.0 && playing_) {
        progress_ -= 1.0;
        if (frame_ + 1 < count) {
            ++frame_;
            queue_redraw();
            frame_changed.emit();
        } else if (frames_ && frames_->loop_at(anim_at())) {
            frame_ = 0;
            queue_redraw();
            animation_looped.emit();
            if (!self) return;
            frame_changed.emit();
        } else {
            progress_ = 0.0;
            playing_ = false;
            finished_ = true;
            animation_finished.emit();
            return;
        }
        if (!self) return;
    }
}

void AnimatedSprite2D::_draw() {
    TextureRef tex = current_texture();
    if (!tex) return;
    draw_texture_rect(tex, flipped(placed_rect(tex->get_size())));
}

}  // namespace eng
