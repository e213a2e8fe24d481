/*
 * Measures text through a single shared backend if one is set, and otherwise by fixed ratios of
 * the font size. Sizes are clamped before either path is taken, and measure() adds up the results
 * line by line.
 */
#include "engine/render/Font.h"

#include <algorithm>

namespace eng {

namespace {
FontBackend*& backend_slot() {
    static FontBackend* b = nullptr;
    return b;
}

// Without a font: an even estimate close to DejaVu Sans (about 0.6 em per character).
size_t utf8_count(std::string_view s) {
    size_t n = 0;
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts as
    // one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

// The pointer is kept without taking ownership, and null brings back the estimates.
void Font::set_backend(FontBackend* b) { backend_slot() = b; }
FontBackend* Font::backend() { return backend_slot(); }

float Font::line_width(std::string_view line, int size, bool bold) {
    size = clamp_size(size);
    if (auto* b = backend()) return b->line_width(line, size, bold);
    // Three characters at size 10 give 18, or 19.8 in bold.
    return float(utf8_count(line)) * float(size) * (bold ? 0.66f : 0.6f);
}

float Font::line_height(int size, bool bold) {
    size = clamp_size(size);
    if (auto* b = backend()) return b->line_height(size, bold);
    return float(size) * 1.17f;
}

float Font::ascent(int size, bool bold) {
    size = clamp_size(size);
    if (auto* b = backend()) return b->ascent(size, bold);
    return float(size) * 0.93f;
}

Vec2 Font::measure(std::string_view text, int size, bool bold) {
    float widest = 0.0f;
    int lines = 0;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        widest = std::max(widest, line_width(line, size, bold));
        // Empty text still counts as one line, and a trailing newline adds an empty one: "a\n" is
        // two lines high.
        ++lines;
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return {widest, float(lines) * line_height(size, bold)};
}

}  // namespace eng
