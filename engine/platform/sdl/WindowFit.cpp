#include "sdl/WindowFit.h"

#include <algorithm>

#include "engine/os/View.h"

namespace eng {

Vec2i fit_window_to_display(Vec2i usable, Vec2i display) {
    // A display that reports no usable area is taken whole.
    if (usable.x <= 0 || usable.y <= 0) usable = display;
    const Vec2i screen{std::min(usable.x, display.x > 0 ? display.x : usable.x),
                       std::min(usable.y, display.y > 0 ? display.y : usable.y)};
    if (screen.x <= 0 || screen.y <= 0) return {kLogicalWidth, kLogicalHeight};
    const Vec2i room{screen.x - kWindowFrameAllowance.x, screen.y - kWindowFrameAllowance.y};
    const int scale = std::min(room.x / kLogicalWidth, room.y / kLogicalHeight);
    if (scale >= 1) return {kLogicalWidth * scale, kLogicalHeight * scale};
    // Smaller than one view: keep the shape, inside the room if there is any, else the screen.
    const Vec2i box = room.x > 0 && room.y > 0 ? room : screen;
    const int width = std::min(box.x, box.y * kLogicalWidth / kLogicalHeight);
    return {std::max(1, width), std::max(1, width * kLogicalHeight / kLogicalWidth)};
}

}  // namespace eng
