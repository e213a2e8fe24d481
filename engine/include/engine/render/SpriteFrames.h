#pragma once
// Frame sets for AnimatedSprite2D, built at run time: named animations (kept in the order they
// were added), each with frames per second, a loop flag and its frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

class SpriteFrames {
public:
    // Starts with no animation at all.
    SpriteFrames();

    void add_animation(const std::string& anim);  // no effect when it exists
    bool has_animation(const std::string& anim) const;
    void remove_animation(const std::string& anim);
    std::vector<std::string> get_animation_names() const;
    size_t animation_count() const { return anims_.size(); }

    void set_animation_speed(const std::string& anim, double fps);
    double get_animation_speed(const std::string& anim) const;  // 0 when missing
    void set_animation_loop(const std::string& anim, bool loop);
    bool get_animation_loop(const std::string& anim) const;

    // Appends (or inserts at `at`) a frame; a null texture is not added.
    void add_frame(const std::string& anim, TextureRef tex, int at = -1);
    int get_frame_count(const std::string& anim) const;  // 0 when missing
    // Null when the animation or the frame is missing.
    TextureRef get_frame_texture(const std::string& anim, int index) const;
    void clear(const std::string& anim);

    // Appends the pictures of a resource folder (".png" in any letter case, sorted by name;
    // files that do not load are skipped). Returns the number of frames added.
    int add_frames_from_folder(const std::string& anim, const std::string& folder);

    // Where an animation stands among them (kNone when missing), good while `layout()` stays the
    // same: it changes whenever an animation is added or removed, and no other frame set has had
    // that value but a copy, which holds the same animations in the same places. A sprite keeps
    // the place instead of finding the name every frame.
    static constexpr size_t kNone = ~size_t(0);
    size_t index_of(const std::string& anim) const;
    uint64_t layout() const { return layout_; }
    // The same readings by place (0, false or null for kNone).
    int frame_count_at(size_t at) const { return at < anims_.size() ? int(anims_[at].frames.size()) : 0; }
    double speed_at(size_t at) const { return at < anims_.size() ? anims_[at].fps : 0.0; }
    bool loop_at(size_t at) const { return at < anims_.size() && anims_[at].loop; }
    TextureRef frame_at(size_t at, int index) const;

private:
    struct Anim {
        std::string name;
        double fps = 5.0;
        bool loop = true;
        std::vector<TextureRef> frames;
    };
    Anim* find(const std::string& anim);
    const Anim* find(const std::string& anim) const;
    std::vector<Anim> anims_;
    mutable size_t last_found_ = 0;
    uint64_t layout_;
    void new_layout();
};

using SpriteFramesRef = std::shared_ptr<SpriteFrames>;

}  // namespace eng
