/*
 * Converts colours between float channels, HTML hex text and a packed 32-bit RGBA word. Both
 * output forms use the same clamped rounding to 0..255, so they agree on each channel.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Adding 0.5 before the cast truncates rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
int to8(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Color Color::from_html(std::string_view text, Color fallback, bool* ok) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) {
        if (ok) *ok = false;
        return fallback;
    }
    // Alpha starts at 255, so six digits give an opaque colour.
    int ch[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hex_digit(text[i * 2]), lo = hex_digit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) {
            if (ok) *ok = false;
            return fallback;
        }
        ch[i] = hi * 16 + lo;
    }
    if (ok) *ok = true;
    return from_rgba8(ch[0], ch[1], ch[2], ch[3]);
}

// Eight digits and the terminator fit the 10 bytes; the returned view points into buf and must not
// outlive it.
std::string_view Color::to_html(char (&buf)[10], bool with_alpha) const {
    if (with_alpha)
        std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", to8(r), to8(g), to8(b), to8(a));
    else
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", to8(r), to8(g), to8(b));
    return buf;
}

uint32_t Color::to_rgba32() const {
    return (uint32_t(to8(r)) << 24) | (uint32_t(to8(g)) << 16) | (uint32_t(to8(b)) << 8) | uint32_t(to8(a));
}

}  // namespace eng
