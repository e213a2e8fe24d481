// Fuzzes the palette reader: a palette is read or refused with an error naming its line; a
// palette it accepts has colours, keeps '.' and ' ' transparent, and colours a frame.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SpriteSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    qvtools::Palette palette;
    std::string error;
    if (!palette.parse(text, error)) {
        if (error.rfind("palette line ", 0) != 0 && error != "palette has no colours") std::abort();
        return 0;
    }
    if (palette.colours.empty() || palette.colours.count('.') || palette.colours.count(' ')) std::abort();
    if (palette.get('.').a != 0 || !palette.has(' ')) std::abort();
    // One frame with a cell of every colour, through the renderer.
    qvtools::Frame frame(int(palette.colours.size()), 1);
    int x = 0;
    for (auto& [c, rgba] : palette.colours) frame.c(x++, 0) = c;
    qvtools::Image image = qvtools::render_frame(frame, palette);
    x = 0;
    for (auto& [c, rgba] : palette.colours) {
        const qvtools::Rgba& got = image.at(x++, 0);
        if (got.r != rgba.r || got.g != rgba.g || got.b != rgba.b || got.a != rgba.a) std::abort();
    }
    return 0;
}
