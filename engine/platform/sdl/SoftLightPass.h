#pragma once
// The light pass of a frame drawn in memory, as plain loops over bytes: the light buffer is filled
// with the darkness, each light's texture is scaled into it and added, then the picture is
// multiplied by it. The arithmetic is exactly that of SDL's software renderer, so a frame lit here
// has the same pixels as one lit through SDL's scaled additive copies and modulated blit:
//  - a light's quad becomes whole pixels by truncating its corner and its size, and is skipped
//    when its float rectangle does not overlap the buffer;
//  - texels are sampled nearest, from the texel centre in 16.16 steps of (texels << 16) / pixels;
//  - the texel times the light's colour, each channel floor(a * b / 255), then times its alpha
//    when that is below 255; added with saturation; the buffer's alpha stays;
//  - the picture's channels become floor(picture * light / 255), its alpha stays.
// Lights it cannot draw that way (turned or flipped quads) are left to the caller: see can_draw.
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace eng {

class SoftLightPass {
public:
    // Where a 32-bit target keeps its channels: the byte index of red, green and blue, and of the
    // fourth byte, which keeps its value when it is alpha and becomes 0 when the target has none.
    struct Layout {
        uint8_t r = 0, g = 1, b = 2, fourth = 3;
        bool alpha = true;
    };

    // True when `count` light vertices are quads this pass draws exactly: two triangles each, as
    // the canvas emits them (corners 0 1 2 0 2 3, corner 0 at the top left, corner 2 at the bottom
    // right, sides along the axes), one colour per quad, the texture's whole extent.
    static bool can_draw(const DrawVertex* v, uint32_t count);

    // Starts the buffer: `size` pixels of the darkness colour.
    void begin(Vec2i size, uint8_t r, uint8_t g, uint8_t b, Layout layout);
    // Adds the quads of one light run (can_draw holds); `origin` is the buffer's top left in the
    // vertices' coordinates.
    void add(const DrawVertex* v, uint32_t count, const Image& texture, Vec2 origin);
    // Multiplies the target's pixels by the buffer, which lies at `at` in the target; only pixels
    // inside `clip` (target pixels: x, y, w, h) change.
    void apply(uint8_t* pixels, int pitch, Vec2i target_size, Vec2i at, const int clip[4]) const;

    Vec2i size() const { return size_; }
    // The buffer's bytes, row after row, 4 per pixel in the target's layout.
    const std::vector<uint8_t>& buffer() const { return buf_; }

private:
    void add_quad(const DrawVertex& top_left, const DrawVertex& bottom_right, const Image& texture, Vec2 origin);

    Vec2i size_{};
    Layout layout_;
    std::vector<uint8_t> buf_;
    std::vector<uint8_t> texels_;  // one texture row times the light's colour
    std::vector<uint8_t> row_;     // that row stretched over the light's visible columns
    std::vector<uint32_t> columns_;
};

}  // namespace eng
