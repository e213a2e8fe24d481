#pragma once
// Composing frames from parts: the `use` line, per-frame values of a frame group, and the
// edge-preserving 2x enlargement (see SpriteSource.h for the directives).
#include <functional>
#include <string>
#include <vector>

#include "SpriteSource.h"

namespace qvtools {

// The values of one argument for each of `count` frames: "a,b,c" gives one value per frame, a single
// value serves all. False when a list has another length.
bool frame_values(const std::string& tok, int count, std::vector<std::string>& out);

// Draws part `p` onto `dst` as "use NAME X Y OPTIONS..." asks; `opts` are the tokens after Y.
// `cells`, when given, receives how many cells the turned and enlarged part covered.
bool stamp_part(Frame& dst, const Part& p, int x, int y, const std::vector<std::string>& opts,
                const Palette& pal, std::string& error, size_t* cells = nullptr);

// Doubles a frame, rounding diagonal edges instead of making them stairs of 2 x 2 blocks.
Frame scale2x(const Frame& f);

}  // namespace qvtools

namespace qvtools {

// One line of a source after its macros are expanded, with the line it came from.
struct SourceLine {
    int line = 0;         // line of the source (the call's line for an expanded line)
    std::string where;    // "" or " (in NAME line N)" for a line from a macro body
    std::string text;
};

// Reads an included file by the name an "include" line gives; false when it cannot.
using IncludeReader = std::function<bool(const std::string& name, std::string& text)>;

// Expands "define NAME [PARAM=DEFAULT ...]" ... "end" blocks where "call NAME PARAM=VALUE ..." asks,
// replacing each "$PARAM" of the body; calls may nest. "include FILE" takes the definitions of a
// file that holds nothing else (through `reader`). Error messages start with "LINE: ".
bool expand_macros(const std::string& text, std::vector<SourceLine>& out, std::string& error,
                   const IncludeReader& reader = {});

}  // namespace qvtools
