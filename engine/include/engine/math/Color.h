#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

// A colour with float channels. Channels above 1 are allowed: as a tint they brighten.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color lerp(const Color& to, float t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

    // 8-bit channels, clamped to 0..255.
    static constexpr Color from_rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb", "#rrggbbaa", "rrggbb" or "rrggbbaa"; anything else gives `fallback` and `ok` false.
    static Color from_html(std::string_view text, Color fallback, bool* ok = nullptr);
    static Color from_html(std::string_view text) { return from_html(text, Color(1, 1, 1, 1)); }
    // "rrggbb" (alpha appended only when not 1).
    std::string_view to_html(char (&buf)[10], bool with_alpha = false) const;
    uint32_t to_rgba32() const;  // clamped, 0xRRGGBBAA
};

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color transparent{0, 0, 0, 0};
}  // namespace colors

}  // namespace eng
