#pragma once
// Sprite sources: small text pixel grids over one shared palette, plus a few drawing primitives and
// derived motion frames, turned into PNG files (single pictures, sheets in a row, numbered frame
// folders, or a tile set with its Tiled description).
//
// Source format, one directive a line ('#' starts a comment line):
//   png PATH | sheet PATH | folder PATH     what to write (paths are resource paths)
//   folder PATH NAME                        a named sequence: PATH/NAME_00.png, NAME_01.png, ...
//   tileset PATH.png PATH.tsj COLUMNS       frames laid out by tile id, plus the Tiled tile set
//   size W H                                canvas of the following frames (default 16 x 16)
//   frame [ID] [solid]                      starts a frame; grid rows follow, one char a pixel
//   disc|ring|arc|line|stroke|rect|scatter  draw on the current frame (see SpriteSource.cpp)
//   derive COUNT op=SPEC ...                replace the current frame by COUNT frames made from it
//   variant PATH [NAME] FROM=TO ...         write the same frames again with palette swaps
//
// Composing (see SpriteCompose.cpp), so that a character's sequences share their drawing:
//   section                                 the outputs after it write only the frames after it;
//                                           parts and size carry on (one file, many sequences)
//   part NAME [W H [AX AY]]                 a named grid that is never written itself; grid rows
//                                           and drawing lines fill it; (AX, AY) is its anchor
//   use NAME X Y [rel] [flip] [vflip] [rot=DEG] [scale=N] [smooth] [FROM=TO ...]
//                                           stamps a part with its anchor (else its top-left) at
//                                           X, Y (rel: moved by X, Y from where its grid has it):
//                                           mirrored, turned about the anchor (clockwise), enlarged
//                                           (smooth: edge-preserving 2x), colours swapped
//   frames COUNT                            starts COUNT frames at once; every line up to the next
//                                           frame, frames, part or section draws on each of them, and
//                                           any number (and a use line's part name) may be a comma
//                                           list with one value per frame
//   define NAME [P=DEFAULT ...] ... end    a macro; "call NAME P=VALUE ..." repeats its lines with
//                                           each $P replaced; "include FILE" (beside the source)
//                                           takes the macros of a file of definitions
//   fx op=SPEC ...                          moves, turns, scales, fades or flashes each frame of the
//                                           group in place (derive's ops, plus cx= cy= for the centre
//                                           and lists "a,b,c" with one value per frame)
//
// Numbers lie within -kMaxSourceNumber..kMaxSourceNumber; words are separated by spaces and tabs
// (any other control character is refused); output paths are resource paths (relative, printable
// ASCII, no ".."). A source that breaks a rule or a bound below is refused with its file and line,
// and the build stops.
#include <cstddef>
#include <cstdint>
#include <functional>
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
    std::string name;  // sequence name of a named folder ("idle" writes idle_00.png on)
    int section = 0;   // the section whose frames it writes
    std::string tsj;   // tile set description (tile sets only)
    int columns = 16;
    std::map<char, char> swaps;  // palette swaps of a variant
};

// A named grid that frames are composed from; its anchor is where `use` places it.
struct Part {
    Frame frame;
    int ax = 0, ay = 0;
    bool anchored = false;
};

struct SpriteSource {
    std::string name;  // file the source came from, for messages and labels
    std::vector<Frame> frames;
    std::vector<Output> outputs;
    std::vector<size_t> section_starts{0};  // first frame of each section
    std::map<std::string, Part> parts;
    // The frames an output writes: those of its section.
    std::vector<Frame> frames_of(const Output& o) const;
};

// Bounds that keep a mistyped source from hanging or exhausting the build: every number of a
// source; the cells of all its frames and parts; the cells its drawing lines visit in all (a macro
// or a frame group repeats its lines); and each picture it writes.
constexpr double kMaxSourceNumber = 4096;
constexpr size_t kMaxSourcePixels = size_t(1) << 22;
constexpr size_t kMaxSourceWork = size_t(1) << 26;
constexpr size_t kMaxPicturePixels = size_t(1) << 24;

// Parses one source. Errors carry the file name and line number.
// `include` reads the named file through `reader` (see SpriteCompose.h); none: includes fail.
bool parse_sprite_source(const std::string& name, const std::string& text, const Palette& palette,
                         SpriteSource& out, std::string& error,
                         const std::function<bool(const std::string&, std::string&)>& reader = {});

// Renders a frame to RGBA with the palette, applying the given swaps.
Image render_frame(const Frame& f, const Palette& palette, const std::map<char, char>& swaps = {});

// Derives one frame from `base`: rotation (degrees), scale x/y, offset, opacity and flash, about the
// frame centre, nearest-neighbour.
struct Transform {
    double rotate = 0, sx = 1, sy = 1, dx = 0, dy = 0, fade = 1, flash = 0;
    double cx = -1, cy = -1;  // centre of rotation and scaling; negative: the frame's centre
};
Frame derive_frame(const Frame& base, const Transform& t);

// Images written for one output: (resource path, image) pairs, in order. The tile set's
// description is returned in `tsj_text` (empty for other kinds).
struct Written {
    std::string path;
    Image image;
};
// The file an output writes for frame `index` of a folder: PATH/NN.png, or PATH/NAME_NN.png.
std::string folder_frame_path(const Output& o, size_t index);

std::vector<Written> build_output(const SpriteSource& s, const Output& o, const Palette& palette,
                                  std::string& tsj_text, std::string& error);

}  // namespace qvtools
