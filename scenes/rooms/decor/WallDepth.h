#pragma once
// WallDepth: a shaded frame 12 px deep around a rectangle, as if the room's walls had depth: a
// lit face above, shadow on the other three sides, and mortar seams every 16 px along the top and
// bottom bands and every 8 px down the side bands. Optional: a room may add it behind its tiles.
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Rect2.h"
#include "engine/render/Node2D.h"

namespace game {

class WallDepth : public eng::Node2D {
public:
    static constexpr float BAND = 12.0f;
    static constexpr int DRAW_ORDER = -12;
    // Accent colours of the floor themes 0..4, and the one before set-up.
    static constexpr std::array<eng::Color, 5> THEME_ACCENTS = {{
        {0.19f, 0.23f, 0.27f, 1.0f},
        {0.24f, 0.21f, 0.20f, 1.0f},
        {0.19f, 0.22f, 0.27f, 1.0f},
        {0.18f, 0.24f, 0.22f, 1.0f},
        {0.22f, 0.19f, 0.27f, 1.0f},
    }};
    static constexpr eng::Color DEFAULT_ACCENT{0.2f, 0.24f, 0.27f, 1.0f};
    static constexpr eng::Color SEAM_COLOR{0.08f, 0.1f, 0.11f, 0.44f};

    explicit WallDepth(std::string name = "WallDepth") : Node2D(std::move(name)) {}

    // `room_rect` in px of this node's space; the theme index is clamped into 0..4.
    void setup(eng::Rect2 room_rect, int theme_index = 0);

    const eng::Rect2& room_rect() const { return rect_; }
    eng::Color accent() const { return accent_; }
    eng::Color face_color() const;
    eng::Color shadow_color() const;

    void _draw() override;

private:
    eng::Rect2 rect_;
    eng::Color accent_ = DEFAULT_ACCENT;
};

}  // namespace game
