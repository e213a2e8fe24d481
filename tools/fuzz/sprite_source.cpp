// Fuzzes the sprite source reader and the pictures it makes. A source is either turned into its
// pictures or refused with an error naming the file and line; nothing may crash, hang, read out of
// bounds or convert a number out of range. Every printable character is a colour here, so grid
// rows of any real source read; an included file gives one small macro.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SpriteSource.h"

namespace {

const qvtools::Palette& every_character() {
    static const qvtools::Palette palette = [] {
        std::string text;
        for (int c = '!'; c <= '~'; ++c)
            if (c != '.' && c != '#')
                text += std::string(1, char(c)) + " 80" + std::to_string(c % 10) + "0c0 c\n";
        qvtools::Palette p;
        std::string error;
        if (!p.parse(text, error)) std::abort();
        return p;
    }();
    return palette;
}

// "fuzz.spr:LINE: ...", "fuzz.spr:LINE (in MACRO line N): ..." or, for a fault in an included
// file, "fuzz.spr:FILE:LINE: ...": always the file and a line of one or more digits.
bool names_file_and_line(const std::string& error) {
    const std::string file = "fuzz.spr:";
    if (error.compare(0, file.size(), file) != 0) return false;
    size_t i = file.size();
    size_t colon = error.find(':', i), space = error.find(' ', i);
    if (colon != std::string::npos && colon < space && !std::isdigit(static_cast<unsigned char>(error[i])))
        i = colon + 1;  // the included file's name
    size_t digits = 0;
    while (i < error.size() && std::isdigit(static_cast<unsigned char>(error[i]))) ++i, ++digits;
    return digits > 0 && (error.compare(i, 2, ": ") == 0 || error.compare(i, 5, " (in ") == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    qvtools::SpriteSource source;
    std::string error;
    // Any included file holds one small definition.
    auto reader = [](const std::string&, std::string& body) {
        body = "define dot C=k X=0 Y=0\nrect $X $Y 1 1 $C\nend\n";
        return true;
    };
    if (!qvtools::parse_sprite_source("fuzz.spr", text, every_character(), source, error, reader)) {
        if (!names_file_and_line(error)) std::abort();
        return 0;
    }
    if (source.frames.empty() || source.outputs.empty()) std::abort();
    for (const qvtools::Output& o : source.outputs) {
        std::string tsj;
        error.clear();
        auto written = qvtools::build_output(source, o, every_character(), tsj, error);
        if (written.empty() && error.rfind("fuzz.spr", 0) != 0) std::abort();
        for (auto& w : written)
            if (w.image.px.size() != size_t(w.image.w) * size_t(w.image.h)) std::abort();
    }
    return 0;
}
