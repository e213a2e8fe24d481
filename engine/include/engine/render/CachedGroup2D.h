#pragma once
// A 2D node whose subtree is drawn once into a picture of its own and shown from that picture on
// every frame after: for parts of a screen that do not move (a backdrop's stone, a vignette), so
// a frame costs one textured quad where it would cost every tile and gradient again.
//
// - The picture covers `area` (the node's own coordinates; the whole logical view by default) at
//   the device pixels its parent is drawn at, so it is as sharp as the subtree drawn directly;
//   the node's own scale and rotation then stretch and turn the picture as they would a sprite.
// - It is recorded again before the next frame when invalidate() is called, when the parent is
//   drawn at another size in device pixels (a window resized or a capture at another scale), or
//   when an item of the subtree queues a redraw. Moving, hiding or tinting an item inside does
//   not show until invalidate() (the node's own transform, tint and z apply to the picture and
//   need no new recording).
// - Inside the subtree, canvas layers, darkness and point lights are not drawn, and a cached
//   group draws as a plain node. Additive drawing shows only over what the subtree drew beneath
//   it; translucent drawing keeps its own coverage and blends over what is under the node.
// - The subtree's z orders it among itself; the picture draws at the node's own z and place.
// - A canvas without a renderer that can record (Canvas::build on its own, or a renderer that
//   refuses) draws the subtree directly, every frame, clipped to the area: the same pixels.
#include "engine/render/Node2D.h"

namespace eng {

class CachedGroup2D : public Node2D {
public:
    CachedGroup2D();
    explicit CachedGroup2D(std::string name);

    Rect2 area() const { return area_; }
    void set_area(Rect2 area);
    // Records the subtree again before the next frame.
    void invalidate() { stale_ = true; }

    // The recorded picture (one transparent pixel until the first recording).
    const TextureRef& texture() const { return texture_; }
    // How many times the subtree has been recorded.
    int record_count() const { return records_; }

    // --- for the canvas ---
    // True when the picture holds the subtree at `pixels` device pixels and nothing asked for a
    // new recording (the subtree's queued redraws are the canvas's to check).
    bool holds(Vec2i pixels) const { return !stale_ && recorded_size_ == pixels; }
    // Keeps a new recording of the subtree, made at `pixels`.
    void store(Image picture, Vec2i pixels);

    void _draw() override;

private:
    Rect2 area_;
    TextureRef texture_;
    Vec2i recorded_size_{};
    bool stale_ = true;
    int records_ = 0;
};

}  // namespace eng
