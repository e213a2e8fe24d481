#pragma once
// Text: one face (DejaVu Sans) in a regular and a bold weight at sizes 6 to 24 logical pixels.
// Layout happens in logical pixels; the renderer rasterises glyphs at the window's scale.
// The font back end is installed by the platform (SDL2_ttf); without one, metrics come from
// a fixed estimate so layout code still works (text then draws nothing).
#include <string_view>

#include "engine/math/Vec2.h"

namespace eng {

inline constexpr int kMinFontSize = 6;
inline constexpr int kMaxFontSize = 24;

class FontBackend {
public:
    virtual ~FontBackend() = default;
    // Advance width of one line of UTF-8 text at a logical size.
    virtual float line_width(std::string_view line, int size, bool bold) = 0;
    virtual float line_height(int size, bool bold) = 0;
    virtual float ascent(int size, bool bold) = 0;
};

struct Font {
    static int clamp_size(int size) { return size < kMinFontSize ? kMinFontSize : size > kMaxFontSize ? kMaxFontSize : size; }
    // Size of a possibly multi-line text: the widest line by the number of lines x line height.
    static Vec2 measure(std::string_view text, int size, bool bold = false);
    static float line_width(std::string_view line, int size, bool bold = false);
    static float line_height(int size, bool bold = false);
    static float ascent(int size, bool bold = false);

    static void set_backend(FontBackend* backend);
    static FontBackend* backend();
    // Whether a real font is installed (false: estimated metrics, no glyphs).
    static bool available() { return backend() != nullptr; }
};

}  // namespace eng
