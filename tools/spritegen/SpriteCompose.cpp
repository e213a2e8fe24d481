/*
 * Stamps parts onto sprite frames, and expands macros in source text into plain lines. For
 * stamping, stamp_part reads the options and sends the part through mirror, turn and enlarge as a
 * Placed, which carries the anchor along, before copying its cells. For macros, read_definitions
 * goes through the text once, storing definitions and passing other lines to emit, which unfolds
 * calls by recursion. As there is one pass, a macro must be defined before a call to it is
 * expanded. The two halves share no state, and both report failure as false with an error text.
 */
#include "SpriteCompose.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

namespace qvtools {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Refuses trailing text, "inf", "nan" and anything further from 0 than kMaxSourceNumber. v is
// written even on failure.
bool number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0 && std::isfinite(v) && std::abs(v) <= kMaxSourceNumber;
}

// A part turned into the picture `use` stamps, with where its anchor ended up.
struct Placed {
    Frame f;
    // Counted in cells from the top-left of f. Each step that changes f has to move the anchor
    // with it, or the part would land in the wrong place.
    double ax = 0, ay = 0;
};

Placed mirror(const Placed& in, bool horizontal) {
    Placed out{Frame(in.f.w, in.f.h), in.ax, in.ay};
    for (int y = 0; y < in.f.h; ++y)
        for (int x = 0; x < in.f.w; ++x) {
            int sx = horizontal ? in.f.w - 1 - x : x, sy = horizontal ? y : in.f.h - 1 - y;
            out.f.c(x, y) = in.f.c(sx, sy);
        }
    // The anchor moves by the same rule as the cells: in a part 8 wide, column 2 becomes column 5.
    if (horizontal)
        out.ax = in.f.w - 1 - in.ax;
    else
        out.ay = in.f.h - 1 - in.ay;
    return out;
}

// Quarter turns are exact; other angles sample the part about its anchor, nearest cell.
Placed turn(const Placed& in, double degrees) {
    double q = degrees / 90.0;
    if (std::abs(q - std::round(q)) < 1e-9) {
        Placed cur = in;
        // The second remainder brings negative turns into 0..3: -90 degrees gives -1, then 3, so
        // the part is turned three quarters the other way.
        int turns = ((int(std::lround(q)) % 4) + 4) % 4;
        for (int t = 0; t < turns; ++t) {
            // A quarter turn swaps width and height and sends (x, y) to (h - 1 - y, x). In a part
            // 3 high the top-left cell goes to (2, 0), the top-right corner, so the turn is
            // clockwise. The anchor follows the same rule.
            Placed next{Frame(cur.f.h, cur.f.w), cur.f.h - 1 - cur.ay, cur.ax};
            for (int y = 0; y < cur.f.h; ++y)
                for (int x = 0; x < cur.f.w; ++x) next.f.c(cur.f.h - 1 - y, x) = cur.f.c(x, y);
            cur = next;
        }
        return cur;
    }
    // No cell lies further from an anchor inside the part than the part's diagonal, so a square of
    // this radius holds it at any angle. A 3 x 4 part has a diagonal of 5, which gives r = 6 and a
    // square of 13 x 13.
    int r = int(std::ceil(std::hypot(in.f.w, in.f.h))) + 1;
    Placed out{Frame(2 * r + 1, 2 * r + 1), double(r), double(r)};
    double a = degrees * kPi / 180.0, ca = std::cos(a), sa = std::sin(a);
    for (int y = 0; y < out.f.h; ++y)
        for (int x = 0; x < out.f.w; ++x) {
            // Destination cell centre back into the part, relative to the anchor cell's centre.
            double dx = x - r, dy = y - r;
            // The turn is undone for each cell of the result, which leaves no holes; sending the
            // part's cells forward could miss some.
            double px = dx * ca + dy * sa, py = -dx * sa + dy * ca;
            int bx = int(std::floor(px + in.ax + 0.5)), by = int(std::floor(py + in.ay + 0.5));
            if (in.f.inside(bx, by)) out.f.c(x, y) = in.f.c(bx, by);
        }
    return out;
}

// Plain enlarging repeats each cell n times both ways: with n = 3, columns 3 to 5 read column 1.
// Smoothing applies only to doubling, and any other n is enlarged plainly. The anchor ends up at
// the top-left of its enlarged cell.
Placed enlarge(const Placed& in, int n, bool smooth) {
    if (smooth && n == 2) return {scale2x(in.f), in.ax * 2, in.ay * 2};
    Placed out{Frame(in.f.w * n, in.f.h * n), in.ax * n, in.ay * n};
    for (int y = 0; y < out.f.h; ++y)
        for (int x = 0; x < out.f.w; ++x) out.f.c(x, y) = in.f.c(x / n, y / n);
    return out;
}

}  // namespace

// Splits one word into a value for each of count frames. "rot=0,90" for two frames gives "rot=0"
// and "rot=90", and a single value is repeated for them all. Any other number of values returns
// false.
bool frame_values(const std::string& tok, int count, std::vector<std::string>& out) {
    out.clear();
    // "key=a,b" is a list of values of one option: each frame gets "key=a", "key=b".
    size_t eq = tok.find('='), comma = tok.find(',');
    // A colour swap "a=b" is a value itself, not a key: keys are words.
    bool keyed = eq != std::string::npos && eq >= 2 && (comma == std::string::npos || eq < comma);
    // The key keeps its "=", so it can be put before each value. In "a=b,c=d" the first "=" is at
    // position 1, so there is no key and the two swaps are split as they stand.
    std::string key = keyed ? tok.substr(0, eq + 1) : "";
    std::istringstream in(tok.substr(key.size()));
    std::string v;
    while (std::getline(in, v, ',')) out.push_back(key + v);
    // getline reports no empty piece after a final comma, so "1,2," would otherwise pass as two
    // values.
    if (!tok.empty() && tok.back() == ',') return false;
    if (out.size() == 1) out.assign(size_t(count), out.front());
    return int(out.size()) == count;
}

// Doubles a frame with the Scale2x rule. Each cell becomes four, and a corner takes the colour of
// the two neighbours beside it when they match and the other neighbours do not cut in, which
// smooths stair steps. No new colours arise.
Frame scale2x(const Frame& f) {
    Frame out(f.w * 2, f.h * 2);
    // Beyond the border counts as empty, so the edge cells need no special case.
    auto at = [&](int x, int y) { return f.inside(x, y) ? f.c(x, y) : '.'; };
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            char p = f.c(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y), d = at(x, y + 1);
            char e0 = p, e1 = p, e2 = p, e3 = p;
            // With the same colour above and to the left, and another to the right and below, the
            // top-left corner takes that colour.
            if (c == a && c != d && a != b) e0 = a;
            if (a == b && a != c && b != d) e1 = b;
            if (d == c && d != b && c != a) e2 = c;
            if (b == d && b != a && d != c) e3 = d;
            out.c(2 * x, 2 * y) = e0;
            out.c(2 * x + 1, 2 * y) = e1;
            out.c(2 * x, 2 * y + 1) = e2;
            out.c(2 * x + 1, 2 * y + 1) = e3;
        }
    return out;
}

// Reads all options before drawing, so a failure leaves dst untouched. The changes run in a fixed
// order, flip, vflip, turn, enlarge, whatever order the options came in. cells may be null;
// otherwise it gets the area of the changed part, including empty cells and those that fall
// outside dst.
bool stamp_part(Frame& dst, const Part& p, int x, int y, const std::vector<std::string>& opts,
                const Palette& pal, std::string& error, size_t* cells) {
    bool flip = false, vflip = false, smooth = false, rel = false;
    double rot = 0, scale = 1;
    std::map<char, char> swaps;
    for (const auto& o : opts) {
        if (o == "flip") {
            flip = true;
        } else if (o == "vflip") {
            vflip = true;
        } else if (o == "smooth") {
            smooth = true;
        } else if (o == "rel") {
            rel = true;
        } else if (o.rfind("rot=", 0) == 0) {
            if (!number(o.substr(4), rot))
                return error = "use: rot=DEGREES (within -" + std::to_string(int(kMaxSourceNumber)) + ".." +
                               std::to_string(int(kMaxSourceNumber)) + ")",
                       false;
        } else if (o.rfind("scale=", 0) == 0) {
            if (!number(o.substr(6), scale) || scale < 1 || scale > 8 || scale != std::floor(scale))
                return error = "use: scale=N (a whole number 1..8)", false;
        } else if (o.size() == 3 && o[1] == '=' && pal.has(o[0]) && pal.has(o[2])) {
            swaps[o[0]] = o[2];
        } else {
            return error = "use: unknown option '" + o + "'", false;
        }
    }
    Placed pl{p.frame, double(p.ax), double(p.ay)};
    if (!p.anchored) pl.ax = pl.ay = 0;
    if (flip) pl = mirror(pl, true);
    if (vflip) pl = mirror(pl, false);
    if (rot != 0) pl = turn(pl, rot);
    // Worked out in 64 bits and checked before enlarge allocates the result.
    int64_t big_w = int64_t(pl.f.w) * int64_t(scale), big_h = int64_t(pl.f.h) * int64_t(scale);
    if (big_w * big_h > int64_t(kMaxSourcePixels))
        return error = "use: the part would be " + std::to_string(big_w) + " x " + std::to_string(big_h) +
                       " pixels, more than " + std::to_string(kMaxSourcePixels),
               false;
    if (scale > 1) pl = enlarge(pl, int(scale), smooth);
    if (cells) *cells = size_t(pl.f.w) * size_t(pl.f.h);
    // An unanchored part keeps its box's top-left at X, Y whatever was done to it.
    if (!p.anchored && (flip || vflip || rot != 0)) {
        int minx = pl.f.w, miny = pl.f.h;
        for (int yy = 0; yy < pl.f.h; ++yy)
            for (int xx = 0; xx < pl.f.w; ++xx)
                if (pl.f.c(xx, yy) != '.') {
                    minx = std::min(minx, xx);
                    miny = std::min(miny, yy);
                }
        // After flips and quarter turns the grid still fits the part exactly, so its own corner is
        // used and empty margins are kept. Other angles leave padding round the part, so there the
        // first filled row and column count.
        if (std::abs(std::fmod(rot, 90.0)) < 1e-9) minx = miny = 0;
        pl.ax = minx;
        pl.ay = miny;
    }
    // rel: X, Y move the anchor from where it lies in the part's own grid (layers drawn in place).
    if (rel) {
        // With the anchor at 4 and scale 2, an X of 0 becomes 8. That is where the enlarged anchor
        // lies, so a part that is not turned or flipped starts at column 0.
        x += p.anchored ? p.ax * int(scale) : 0;
        y += p.anchored ? p.ay * int(scale) : 0;
    }
    int ox = x - int(std::lround(pl.ax)), oy = y - int(std::lround(pl.ay));
    for (int yy = 0; yy < pl.f.h; ++yy)
        for (int xx = 0; xx < pl.f.w; ++xx) {
            char ch = pl.f.c(xx, yy);
            // Empty cells let the frame show through, and a part may hang over the border: what
            // lies outside is dropped.
            if (ch == '.' || !dst.inside(ox + xx, oy + yy)) continue;
            // The swap is looked up once, from the part's own letter, so "a=b" together with "b=a"
            // exchanges the two colours.
            auto s = swaps.find(ch);
            if (s != swaps.end()) ch = s->second;
            size_t i = size_t((oy + yy) * dst.w + ox + xx);
            dst.cells[i] = ch;
            dst.alpha[i] = 255;
            dst.flash[i] = 0;
        }
    return true;
}

}  // namespace qvtools

namespace qvtools {

namespace {

struct Macro {
    // Each call starts from a copy of these and overwrites them with its own values.
    std::map<std::string, std::string> defaults;
    std::vector<std::pair<int, std::string>> body;  // (line in the source, text)
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// Splits at the first "=", so "a=b=c" sets a to "b=c" and "a=" sets it to nothing. A key already
// in kv is overwritten, which lets a call's values win over the defaults. A word without a key
// goes to bad and ends the reading.
bool keyvals(const std::vector<std::string>& w, size_t from, std::map<std::string, std::string>& kv,
             std::string& bad) {
    for (size_t i = from; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0) return bad = w[i], false;
        kv[w[i].substr(0, eq)] = w[i].substr(eq + 1);
    }
    return true;
}

// Replaces each $name by its value. The name is the longest run of letters, digits and
// underscores, so "$w2" is never $w followed by a 2. Inserted text is not searched again.
bool substitute(const std::string& text, const std::map<std::string, std::string>& kv, std::string& out,
                std::string& missing) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && (std::isalnum(uint8_t(text[j])) || text[j] == '_')) ++j;
        std::string key = text.substr(i + 1, j - i - 1);
        auto it = kv.find(key);
        if (key.empty() || it == kv.end()) return missing = "$" + key, false;
        out += it->second;
        // The loop's own step then goes on to j, the first character after the name.
        i = j - 1;
    }
    return true;
}

// Bounds on what macros may make of a source: a few calls nested in a few others multiply.
constexpr size_t kMaxExpandedLines = size_t(1) << 16;
constexpr size_t kMaxLineLength = 4096;

// Adds a plain line to out, or unfolds a call by running each body line through itself. line and
// where keep naming the outermost call, so a line made several macros deep still leads back to the
// place in the source it came from. On failure, lines already added stay in out.
bool emit(const std::map<std::string, Macro>& macros, const std::string& text, int line, const std::string& where,
          int depth, std::vector<SourceLine>& out, std::string& error) {
    auto fail = [&](const std::string& m) { return error = std::to_string(line) + where + ": " + m, false; };
    // Checked on expanded text as well, since a parameter used several times in a body makes the
    // line grow at each level.
    if (text.size() > kMaxLineLength)
        return fail("the line is longer than " + std::to_string(kMaxLineLength) + " characters");
    auto w = words(text);
    if (w.empty() || w[0] != "call") {
        if (out.size() >= kMaxExpandedLines)
            return fail("the macros make more than " + std::to_string(kMaxExpandedLines) + " lines");
        out.push_back({line, where, text});
        return true;
    }
    if (w.size() < 2) return fail("call NAME [PARAM=VALUE ...]");
    auto m = macros.find(w[1]);
    if (m == macros.end()) return fail("no macro named '" + w[1] + "' defined before this call");
    // This also stops a macro that calls itself, which would otherwise recurse without end.
    if (depth > 8) return fail("macros nest deeper than 8 calls");
    std::map<std::string, std::string> kv = m->second.defaults;
    std::string bad;
    if (!keyvals(w, 2, kv, bad)) return fail("call: expected PARAM=VALUE, got '" + bad + "'");
    for (auto& [bl, body] : m->second.body) {
        std::string expanded, missing;
        std::string at = " (in " + w[1] + " line " + std::to_string(bl) + ")";
        if (!substitute(body, kv, expanded, missing))
            return error = std::to_string(line) + at + ": " + missing + " is not a parameter of this call", false;
        if (!emit(macros, expanded, line, where.empty() ? at : where, depth + 1, out, error)) return false;
    }
    return true;
}


// Reads the definitions of one text into `macros`; lines outside them go to `out` (none allowed for
// an included file, whose name is `file`).
bool read_definitions(const std::string& text, const std::string& file, std::map<std::string, Macro>& macros,
                      std::vector<SourceLine>& out, std::string& error, const IncludeReader& reader, int depth);

}  // namespace

// The macros live for this one call, so nothing carries over from one source to the next. After a
// failure out may hold the lines made so far.
bool expand_macros(const std::string& text, std::vector<SourceLine>& out, std::string& error,
                   const IncludeReader& reader) {
    out.clear();
    std::map<std::string, Macro> macros;
    return read_definitions(text, "", macros, out, error, reader, 0);
}

namespace {

// open holds the name of the definition being read and is empty outside one. Included texts fill
// the same macros, so their definitions are known from the include line on, and a name defined in
// both texts is refused.
bool read_definitions(const std::string& text, const std::string& file, std::map<std::string, Macro>& macros,
                      std::vector<SourceLine>& out, std::string& error, const IncludeReader& reader, int depth) {
    std::istringstream in(text);
    std::string line, open;
    int ln = 0, open_line = 0;
    std::string at = file.empty() ? std::string() : file + ":";
    while (std::getline(in, line)) {
        ++ln;
        auto w = words(line);
        bool comment = !w.empty() && w[0][0] == '#';
        if (open.empty() && !comment && !w.empty() && w[0] == "include") {
            std::string inc;
            if (w.size() != 2) return error = at + std::to_string(ln) + ": include FILE", false;
            // The depth limit also ends files that include each other in a circle. Without a
            // reader, every include fails.
            if (depth > 4 || !reader || !reader(w[1], inc))
                return error = at + std::to_string(ln) + ": cannot include '" + w[1] + "'", false;
            // Plain lines of the included text are caught here instead of in out, so the first of
            // them can be named in the error.
            std::vector<SourceLine> stray;
            if (!read_definitions(inc, w[1], macros, stray, error, reader, depth + 1)) return false;
            if (!stray.empty())
                return error = w[1] + ":" + std::to_string(stray.front().line) +
                               ": an included file holds only definitions", false;
            continue;
        }
        if (!open.empty()) {
            if (!comment && w.size() == 1 && w[0] == "end") {
                open.clear();
                continue;
            }
            if (!comment && !w.empty() && w[0] == "define")
                return error = at + std::to_string(ln) + ": 'define' inside the definition of '" + open + "'", false;
            // Body lines are stored as written. Their $ names and nested calls are worked out
            // afresh for each call.
            if (!w.empty() && !comment) macros[open].body.push_back({ln, line});
            continue;
        }
        if (!comment && !w.empty() && w[0] == "define") {
            if (w.size() < 2) return error = at + std::to_string(ln) + ": define NAME [PARAM=DEFAULT ...]", false;
            if (macros.count(w[1])) return error = at + std::to_string(ln) + ": macro '" + w[1] + "' defined twice", false;
            std::string bad;
            Macro m;
            if (!keyvals(w, 2, m.defaults, bad))
                return error = at + std::to_string(ln) + ": define: expected PARAM=DEFAULT, got '" + bad + "'", false;
            open = w[1];
            open_line = ln;
            // Entered before its body is read, but no line reaches emit until the "end", so a
            // half-read macro cannot be called.
            macros[open] = m;
            continue;
        }
        if (!comment && w.size() == 1 && w[0] == "end")
            return error = at + std::to_string(ln) + ": 'end' without 'define'", false;
        if (!file.empty()) {
            if (!w.empty() && !comment) out.push_back({ln, "", line});
            continue;
        }
        // Blank lines and comments of the main text go through too, unlike those in bodies and
        // included files.
        if (!emit(macros, line, ln, "", 0, out, error)) return false;
    }
    // Without its "end" a definition takes in the rest of the text, so the error names the line
    // where it began.
    if (!open.empty())
        return error = at + std::to_string(open_line) + ": macro '" + open + "' has no 'end'", false;
    return true;
}

}  // namespace

}  // namespace qvtools
