#include "engine/render/AnimatedSprite2D.h"

#include <algorithm>

namespace eng {

void AnimatedSprite2D::set_sprite_frames(SpriteFramesRef frames) {
    frames_ = std::move(frames);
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
    frame_ = 0;
    progress_ = 0.0;
    finished_ = false;
    animation_changed.emit();
    queue_redraw();
}

void AnimatedSprite2D::set_frame(int frame) {
    int count = frames_ ? frames_->get_frame_count(anim_) : 0;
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
    return frames_ ? frames_->get_frame_texture(anim_, frame_) : nullptr;
}

void AnimatedSprite2D::advance(double delta) {
    if (!playing_ || !frames_) return;
    int count = frames_->get_frame_count(anim_);
    double fps = frames_->get_animation_speed(anim_) * speed_scale * custom_speed_;
    if (count <= 0 || fps <= 0.0 || delta <= 0.0) return;
    progress_ += delta * fps;
    Ref<AnimatedSprite2D> self(this);
    while (progress_ >= 1.0 && playing_) {
        progress_ -= 1.0;
        if (frame_ + 1 < count) {
            ++frame_;
            queue_redraw();
            frame_changed.emit();
        } else if (frames_->get_animation_loop(anim_)) {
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
