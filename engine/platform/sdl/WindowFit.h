#pragma once
// The size the game's window opens at: the largest whole multiple of the 480 x 270 view that fits
// the display's usable area (the screen less its task bars and docks) with room for the window's
// frame, so the picture stays crisp and every edge of it is on the screen.
#include "engine/math/Vec2.h"

namespace eng {

// Room left for the title bar and the borders that the desktop adds around the window.
inline constexpr Vec2i kWindowFrameAllowance{16, 48};

// `usable` and `display` in window points. Never larger than either; on a display too small for
// one whole view, the largest 16:9 size that fits.
Vec2i fit_window_to_display(Vec2i usable, Vec2i display);

}  // namespace eng
