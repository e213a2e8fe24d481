#pragma once
// Sprite sources: small text pixel grids over one shared palette, plus a few drawing primitives and
// derived motion frames, turned into PNG files (single pictures, sheets in a row, numbered frame
// folders, or a tile set with its Tiled description).
//
// Source format, one directive a line ('#' starts a comment line):
//   png PATH | sheet PATH | folder PATH     what to write (paths are resource paths)
//   tileset PATH.png PATH.tsj COLUMNS       frames laid out by tile id, plus the Tiled tile set
//   size W H                                canvas of the following frames (default 16 x 16)
//   frame [ID] [solid]                      starts a frame; grid rows follow, one char a pixel
//   disc|ring|arc|line|rect|scatter ...     draw on the current frame (see SpriteSource.cpp)
//   derive COUNT op=SPEC ...                replace the current frame by COUNT frames made from it
//   variant PATH FROM=TO ...                write the same frames again with palette swaps
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qvtools {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Image() = default;
    Image(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * size_t(h_)) {}
    Rgba& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Palette: one character per colour. '.' and ' ' are always transparent.
struct Palette {
    std::map<char, Rgba> colours;
    std::map<char, std::string> names;
    // Reads "CHAR RRGGBB[AA] name" lines. Returns false with a message on a malformed line.
    bool parse(const std::string& text, std::string& error);
    bool has(char c) const { return c == '.' || c == ' ' || colours.count(c) != 0; }
    Rgba get(char c) const;
};

// A frame keeps its palette characters so that variants can swap colours after derivation.
struct Frame {
    int w = 16, h = 16;
    std::vector<char> cells;     // palette characters, '.' for transparent
    std::vector<uint8_t> alpha;  // extra opacity per cell (fade), 255 = as the palette says
    std::vector<uint8_t> flash;  // blend toward white per cell, 0 = none
    int id = -1;                 // tile id in a tile set
    bool solid = false;          // tile carries a collision shape
    Frame() = default;
    Frame(int w_, int h_)
        : w(w_), h(h_), cells(size_t(w_ * h_), '.'), alpha(size_t(w_ * h_), 255), flash(size_t(w_ * h_), 0) {}
    char& c(int x, int y) { return cells[size_t(y * w + x)]; }
    char c(int x, int y) const { return cells[size_t(y * w + x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

enum class OutputKind { Png, Sheet, Folder, Tileset };

struct Output {
    OutputKind kind = OutputKind::Png;
    std::string path;  // picture, sheet or folder
    std::string tsj;   // tile set description (tile sets only)
    int columns = 16;
    std::map<char, char> swaps;  // palette swaps of a variant
};

struct SpriteSource {
    std::string name;  // file the source came from, for messages and labels
    std::vector<Frame> frames;
    std::vector<Output> outputs;
};

// Parses one source. Errors carry the file name and line number.
bool parse_sprite_source(const std::string& name, const std::string& text, const Palette& palette,
                         SpriteSource& out, std::string& error);

// Renders a frame to RGBA with the palette, applying the given swaps.
Image render_frame(const Frame& f, const Palette& palette, const std::map<char, char>& swaps = {});

// Derives one frame from `base`: rotation (degrees), scale x/y, offset, opacity and flash, about the
// frame centre, nearest-neighbour.
struct Transform {
    double rotate = 0, sx = 1, sy = 1, dx = 0, dy = 0, fade = 1, flash = 0;
};
Frame derive_frame(const Frame& base, const Transform& t);

// Images written for one output: (resource path, image) pairs, in order. The tile set's
// description is returned in `tsj_text` (empty for other kinds).
struct Written {
    std::string path;
    Image image;
};
std::vector<Written> build_output(const SpriteSource& s, const Output& o, const Palette& palette,
                                  std::string& tsj_text, std::string& error);

}  // namespace qvtools
