#pragma once
// A device that executes a frame's draw list: the window's renderer, or an off-screen
// software renderer for screen captures. Implemented by the platform.
#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Size of the target in device pixels.
    virtual Vec2i output_size() const = 0;
    // Draws the list onto the target (cleared first) and, for a window, shows it.
    virtual void render(const DrawList& list) = 0;
    // Draws the list onto a transparent picture of `list.output_size` device pixels and returns
    // its pixels (straight alpha), for a cached group; empty when this renderer cannot. The
    // window's frame is left as it was.
    virtual Image record(const DrawList& /*list*/) { return {}; }
};

}  // namespace eng
