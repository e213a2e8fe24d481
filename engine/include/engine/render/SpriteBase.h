#pragma once
// What every picture node shares: drawn centred on the node by default, moved by `offset`,
// mirrored by the flips.
#include "engine/math/Rect2.h"
#include "engine/render/Node2D.h"

namespace eng {

class SpriteBase : public Node2D {
public:
    using Node2D::Node2D;

    void set_centered(bool c);
    bool is_centered() const { return centered_; }
    void set_offset(Vec2 o);
    Vec2 get_offset() const { return offset_; }
    void set_flip_h(bool f);
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_v(bool f);
    bool is_flipped_v() const { return flip_v_; }

protected:
    // The rectangle a picture of `size` covers in the node's coordinates (before flips);
    // centring keeps it on whole pixels.
    Rect2 placed_rect(Vec2 size) const;
    // `r` mirrored by the flips (a negative size mirrors the drawing).
    Rect2 flipped(Rect2 r) const;

private:
    bool centered_ = true;
    Vec2 offset_;
    bool flip_h_ = false, flip_v_ = false;
};

}  // namespace eng
