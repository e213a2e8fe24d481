#pragma once
// A picture: a texture (or a region or grid cell of it) drawn centred on the node by default,
// moved by `offset`, mirrored by the flips. Nearest filtering.
#include "engine/render/SpriteBase.h"

namespace eng {

class Sprite2D : public SpriteBase {
public:
    using SpriteBase::SpriteBase;

    void set_texture(TextureRef tex);
    const TextureRef& get_texture() const { return texture_; }
    // Draws only `region_rect` (texels) of the texture while enabled.
    void set_region_enabled(bool e);
    bool is_region_enabled() const { return region_enabled_; }
    void set_region_rect(Rect2 r);
    Rect2 get_region_rect() const { return region_; }
    // A sheet of hframes x vframes equal cells; `frame` picks one, row by row.
    void set_hframes(int n);
    void set_vframes(int n);
    void set_frame(int f);
    int get_hframes() const { return hframes_; }
    int get_vframes() const { return vframes_; }
    int get_frame() const { return frame_; }

    // The drawn rectangle in the node's coordinates (before flips).
    Rect2 get_rect() const;

    void _draw() override;

private:
    Rect2 source_rect() const;

    TextureRef texture_;
    bool region_enabled_ = false;
    Rect2 region_;
    int hframes_ = 1, vframes_ = 1, frame_ = 0;
};

}  // namespace eng
