#pragma once
// One frame's drawing, in device pixels, ready for a renderer: vertex runs that share a texture
// and blend mode (sprites of one texture in a row become one run), text runs, and the light pass
// that darkens a layer and adds lights back. Buffers are reused from frame to frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect2.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace eng {

struct DrawVertex {
    Vec2 pos;  // device pixels
    Vec2 uv;
    uint8_t r, g, b, a;
};

enum class BlendMode : uint8_t { Mix, Add };

struct DrawOp {
    enum class Kind : uint8_t {
        Geometry,     // triangles [first, first + count) of `vertices`
        Text,         // text bytes [first, first + count) at `pos`
        LightsBegin,  // start the light buffer, cleared to `color` (the darkness)
        Light,        // like Geometry, added into the light buffer
        LightsEnd,    // multiply the picture by the light buffer
    };
    Kind kind = Kind::Geometry;
    BlendMode blend = BlendMode::Mix;
    bool flash = false;  // textured: draw as a solid silhouette in the vertex colour
    bool bold = false;
    const Texture* texture = nullptr;
    int clip = -1;  // index into DrawList::clips, -1: the whole picture
    uint32_t first = 0, count = 0;
    // Text: top-left of the line box, logical size, device pixels per logical pixel.
    Vec2 pos;
    int font_size = 8;
    float pixel_scale = 1.0f;
    Color color;
};

struct DrawList {
    Vec2i output_size;      // device pixels of the whole target
    Rect2 picture;          // where the logical view lands (the rest is letterbox)
    Color clear_color{0, 0, 0, 1};
    std::vector<DrawVertex> vertices;
    std::vector<DrawOp> ops;
    std::vector<Rect2> clips;  // device pixels, already inside the picture
    std::string text;

    void clear() {
        clips.clear();
        vertices.clear();
        ops.clear();
        text.clear();
    }
};

}  // namespace eng
