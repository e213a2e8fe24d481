/*
 * Turns the text of a sprite source into frames of palette characters and those frames into
 * pictures, with a JSON description for tile sets. A palette is read first, because the parser
 * checks grid rows and colour arguments against it. The source then has its macros expanded and is
 * read line by line: a one-word line that is no directive is a grid row, the others change the
 * current target, draw on it or add an output. Frames stay in palette characters with alpha and
 * flash values beside them, and colours come in when an output is built, so one drawing can serve
 * several colour variants. Building an output takes the frames of its section and lays them out as
 * its kind asks. Failures come back as false or an empty list, with the reason in the error
 * string.
 */
#include "SpriteSource.h"

#include "SpriteCompose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qvtools {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<std::string> split_ws(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// The carriage return is in the set so that lines ending in CR LF lose it here. A line of blanks
// gives an empty string.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Takes six or eight hex digits; with six the fourth value keeps its preset 255, so "ff8000" gives
// 255, 128, 0, 255. A pair that is not a number to its end, such as "fg", is refused.
bool parse_hex(const std::string& hex, Rgba& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        char* end = nullptr;
        std::string byte = hex.substr(i * 2, 2);
        v[i] = unsigned(std::strtoul(byte.c_str(), &end, 16));
        if (!end || *end) return false;
    }
    out = {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3])};
    return true;
}

// The whole token must be a number: "12x" leaves a rest at `end` and fails, and so do an empty
// token, "inf" and "nan". `v` is written even on failure, so callers have to test the result
// before using it.
bool to_num(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == 0 && !s.empty() && std::isfinite(v);
}

bool within_limit(double v) {
    return std::abs(v) <= kMaxSourceNumber;
}

// Built on first use and then shared, for the messages that name the permitted range.
const std::string& limit_text() {
    static const std::string t =
        "-" + std::to_string(int(kMaxSourceNumber)) + ".." + std::to_string(int(kMaxSourceNumber));
    return t;
}

// Words are separated by spaces and tabs only: another control character (a vertical tab, a form
// feed, a stray carriage return) is refused with its code rather than read as something else.
bool control_character(const std::string& line, std::string& why) {
    // A carriage return passes as the last character, where CR LF line ends leave it, and is
    // refused elsewhere. `why` is set only when the result is true, so callers add their own line
    // number to it.
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\t' || (c == '\r' && i + 1 == line.size())) continue;
        if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02x", c);
            why = std::string("the line holds the control character ") + code +
                  "; only spaces and tabs may separate words";
            return true;
        }
    }
    return false;
}

// Deterministic generator for the scatter primitive (same output on every machine).
struct Lcg {
    // The state wraps modulo 2^32, which unsigned arithmetic guarantees. Changing the constants,
    // the shift or the order in which draws are used would move the pixels of existing scatter
    // drawings.
    uint32_t s;
    uint32_t next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    // Uses 16 of the 24 bits that next() returns, so the result lies from 0 up to but not
    // including 1.
    double unit() { return double(next() & 0xFFFF) / 65536.0; }
};

// Points off the frame are dropped, so shapes may overhang its edges. Drawing also resets alpha
// and flash: a pixel painted after an fx line is opaque and unflashed even where the frame had
// been faded.
void put(Frame& f, int x, int y, char c) {
    if (f.inside(x, y)) {
        f.c(x, y) = c;
        f.alpha[size_t(y * f.w + x)] = 255;
        f.flash[size_t(y * f.w + x)] = 0;
    }
}

// The same at a point in pixels: the cell it falls in, when that lies on the frame.
void put_at(Frame& f, double x, double y, char c) {
    // floor sends -0.3 to -1, off the frame, where a plain conversion would give column 0. The
    // range is tested in double because converting a value that does not fit in int is undefined.
    double fx = std::floor(x), fy = std::floor(y);
    if (fx >= 0 && fy >= 0 && fx < f.w && fy < f.h) put(f, int(fx), int(fy), c);
}

}  // namespace

bool Palette::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line number of
        // the file.
        ++n;
        std::string why;
        if (control_character(line, why)) {
            error = "palette line " + std::to_string(n) + ": " + why;
            return false;
        }
        std::string t = trim(line);
        // A line starting with '#' is a comment, so '#' cannot be a palette character.
        if (t.empty() || t[0] == '#') continue;
        auto tok = split_ws(t);
        Rgba c;
        // '.' is refused because it marks an empty cell in frames. The order of the tests matters:
        // tok[0] and tok[1] are read only once the token count is known to be at least two.
        if (tok.size() < 2 || tok[0].size() != 1 || !parse_hex(tok[1], c) || tok[0][0] == '.') {
            error = "palette line " + std::to_string(n) + ": expected 'CHAR RRGGBB name'";
            return false;
        }
        // A character given twice takes the later colour. The maps are not cleared first, so
        // parsing a second text into the same palette adds to it.
        colours[tok[0][0]] = c;
        names[tok[0][0]] = tok.size() > 2 ? tok[2] : "";
    }
    if (colours.empty()) {
        error = "palette has no colours";
        return false;
    }
    return true;
}

// An unknown character gives a default Rgba instead of an error, which lets rendering go on for
// cells without a palette entry.
Rgba Palette::get(char c) const {
    auto it = colours.find(c);
    return it == colours.end() ? Rgba{} : it->second;
}

Image render_frame(const Frame& f, const Palette& palette, const std::map<char, char>& swaps) {
    Image img(f.w, f.h);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            char ch = f.c(x, y);
            // Each cell is swapped once, from its original character: with a=b and b=c an 'a'
            // becomes 'b', not 'c'. This also lets a=b b=a exchange two colours.
            auto sw = swaps.find(ch);
            if (sw != swaps.end()) ch = sw->second;
            Rgba c = palette.get(ch);
            size_t i = size_t(y * f.w + x);
            int fl = f.flash[i];
            // Flash moves the colour toward white by fl/255 in integer arithmetic: 100 with flash
            // 128 gives 100 + 155 * 128 / 255 = 177. At 0 the colour is unchanged, at 255 it is
            // white.
            c.r = uint8_t(c.r + (255 - c.r) * fl / 255);
            c.g = uint8_t(c.g + (255 - c.g) * fl / 255);
            c.b = uint8_t(c.b + (255 - c.b) * fl / 255);
            // The frame's alpha scales the palette's alpha, so a translucent colour stays
            // translucent: 200 with frame alpha 128 gives 100.
            c.a = uint8_t(c.a * f.alpha[i] / 255);
            img.at(x, y) = c;
        }
    return img;
}

// Builds a new frame of the same size by asking, for each destination cell, which base cell lands
// there. Seen from the base, the picture is scaled about the pivot, then turned, then shifted.
// Working backwards leaves no holes when enlarging. What moves past the edges is lost, and cells
// with no source keep the state of a new Frame.
Frame derive_frame(const Frame& base, const Transform& t) {
    Frame out(base.w, base.h);
    // Copies keep the tile id, so two frames derived from one base with an id share it, which a
    // tile set output refuses.
    out.id = base.id;
    out.solid = base.solid;
    // A negative pivot coordinate means the middle of the frame, worked out separately for x and
    // y.
    double cx = t.cx < 0 ? base.w / 2.0 : t.cx, cy = t.cy < 0 ? base.h / 2.0 : t.cy;
    // The sign is turned because the mapping runs backwards. With rotate 90 on a 4 x 4 frame,
    // destination cell (3, 0) reads base cell (0, 0): the top left corner moves to the top right,
    // clockwise on screen.
    double a = -t.rotate * kPi / 180.0;
    double ca = std::cos(a), sa = std::sin(a);
    // A scale near zero becomes a tiny positive one so that the division below stays defined.
    // Other negative scales pass through and mirror the frame.
    double sx = std::abs(t.sx) < 1e-6 ? 1e-6 : t.sx, sy = std::abs(t.sy) < 1e-6 ? 1e-6 : t.sy;
    // Clamped first, so a wave or a line of values that leaves 0..1 cannot wrap around in uint8_t.
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    uint8_t fade = uint8_t(std::clamp(t.fade, 0.0, 1.0) * 255.0 + 0.5);
    uint8_t flash = uint8_t(std::clamp(t.flash, 0.0, 1.0) * 255.0 + 0.5);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            // Inverse mapping: destination pixel centre back into the base frame.
            double px = x + 0.5 - cx - t.dx, py = y + 0.5 - cy - t.dy;
            double rx = px * ca - py * sa, ry = px * sa + py * ca;
            // The small bias keeps quarter turns exact despite rounding in sin and cos. Compared
            // before the conversion: a strong squash sends far points out of int range.
            double fx = std::floor(rx / sx + cx + 1e-7), fy = std::floor(ry / sy + cy + 1e-7);
            // The test is written as a negated "inside", so a NaN would be skipped as well. The
            // conversion to int comes after it.
            if (!(fx >= 0 && fy >= 0 && fx < base.w && fy < base.h)) continue;
            int bx = int(fx), by = int(fy);
            size_t bi = size_t(by * base.w + bx), oi = size_t(y * out.w + x);
            out.cells[oi] = base.cells[bi];
            // Fades multiply over repeated transforms, while flash keeps the stronger of the old
            // and new values.
            out.alpha[oi] = uint8_t(base.alpha[bi] * fade / 255);
            out.flash[oi] = std::max(base.flash[bi], flash);
        }
    return out;
}

namespace {

// One "op=SPEC" of a derive line: "a:b" goes linearly from a toward b over the frames (the first
// frame is at a, the value b itself would be the frame after the last), "~A" swings by A around the op's
// resting value over one full cycle, "V" is constant.
struct OpSpec {
    std::string op;
    enum { Const, Linear, Wave, List } mode = Const;
    double a = 0, b = 0;
    std::vector<double> list;  // one value per frame (fx only)
};

// The value that leaves a frame unchanged: 1 for scales and fade, 0 for the others. Waves swing
// around it, so a new op that multiplies has to be added here.
double op_rest(const std::string& op) {
    return (op == "sx" || op == "sy" || op == "grow" || op == "fade") ? 1.0 : 0.0;
}

// Splits "op=SPEC" and picks the mode from the shape of SPEC: a leading '~', then a comma, then a
// colon, else a constant. The numbers must lie within the source limit. `s` may be partly filled
// when the result is false.
bool parse_op(const std::string& tok, OpSpec& s) {
    size_t eq = tok.find('=');
    if (eq == std::string::npos) return false;
    s.op = tok.substr(0, eq);
    static const char* known[] = {"rotate", "sx", "sy", "grow", "dx", "dy", "fade", "flash", "spin", "cx", "cy"};
    if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return s.op == k; }) ==
        std::end(known))
        return false;
    std::string v = tok.substr(eq + 1);
    if (!v.empty() && v[0] == '~') {
        s.mode = OpSpec::Wave;
        return to_num(v.substr(1), s.a) && within_limit(s.a);
    }
    if (v.find(',') != std::string::npos) {
        s.mode = OpSpec::List;
        std::istringstream in(v);
        std::string item;
        double x;
        while (std::getline(in, item, ','))
            if (to_num(item, x) && within_limit(x))
                s.list.push_back(x);
            else
                return false;
        // getline yields no empty item after a final comma, so "1,2," would otherwise pass as two
        // values. An empty item in the middle already fails in to_num.
        return v.back() != ',';
    }
    size_t colon = v.find(':');
    if (colon != std::string::npos) {
        s.mode = OpSpec::Linear;
        return to_num(v.substr(0, colon), s.a) && to_num(v.substr(colon + 1), s.b) && within_limit(s.a) &&
               within_limit(s.b);
    }
    return to_num(v, s.a) && within_limit(s.a);
}

// The value of an op at frame k, counted from 0; `count` must be at least 1.
double op_value(const OpSpec& s, int k, int count) {
    switch (s.mode) {
        case OpSpec::Const:
            return s.a;
        case OpSpec::Linear: {
            // Dividing by count rather than count - 1 lets a loop close without a doubled frame:
            // "0:360" over 4 frames gives 0, 90, 180, 270.
            double t = double(k) / double(count);
            return s.a + (s.b - s.a) * t;
        }
        case OpSpec::Wave:
            // "sx=~0.2" over 4 frames gives 1.0, 1.2, 1.0, 0.8.
            return op_rest(s.op) + s.a * std::sin(2.0 * kPi * double(k) / double(count));
        case OpSpec::List:
            // The remainder keeps the index in range, because derive builds its frames before it
            // checks that the list has one value per frame. The list cannot be empty: this mode
            // needs a comma and a number on each side of it.
            return s.list[size_t(k) % s.list.size()];
    }
    return 0;
}

// Runs one drawing directive on one frame. The last token is the colour and those between are
// numbers, which are parsed before the directive is looked at, so a bad number is reported ahead
// of an unknown name. Shapes replace what they cover, which makes the order of source lines
// matter.
bool draw_primitive(Frame& f, const std::vector<std::string>& tok, const Palette& pal, std::string& err) {
    const std::string& cmd = tok[0];
    auto colour_ok = [&](const std::string& c) {
        if (c.size() != 1 || !pal.has(c[0])) {
            err = "unknown palette colour '" + c + "'";
            return false;
        }
        return true;
    };
    std::vector<double> n;
    for (size_t i = 1; i + 1 < tok.size(); ++i) {
        double v;
        if (!to_num(tok[i], v)) {
            err = "'" + cmd + "' expects numbers, got '" + tok[i] + "'";
            return false;
        }
        if (!within_limit(v)) {
            err = "'" + cmd + "' numbers lie within " + limit_text() + ", got '" + tok[i] + "'";
            return false;
        }
        n.push_back(v);
    }
    if (cmd == "outline") {
        // When the colour test has failed it has already set `err`; the usage text fills in only
        // if the token count was wrong. Either way the result is false.
        if (tok.size() != 2 || !colour_ok(tok[1])) return err.empty() ? (err = "outline C", false) : false;
        char c = tok[1][0];
        // Neighbours are read from a copy, since reading the frame being painted would mix old
        // cells with new outline cells.
        Frame src = f;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) {
                if (src.c(x, y) != '.') continue;
                bool near = false;
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                // Only the four direct neighbours count, so the outline leaves outer corners open.
                // Neighbours of the outline's own colour are passed over, so a second outline in
                // the same colour adds nothing.
                for (auto& o : d)
                    if (src.inside(x + o[0], y + o[1]) && src.c(x + o[0], y + o[1]) != '.' &&
                        src.c(x + o[0], y + o[1]) != c)
                        near = true;
                if (near) put(f, x, y, c);
            }
        return true;
    }
    if (tok.size() < 2 || !colour_ok(tok.back()))
        return err.empty() ? (err = cmd + ": colour last", false) : false;
    char c = tok.back()[0];
    // Checks the argument count before a shape indexes `n`; every branch has to call it first.
    auto need = [&](size_t k) {
        if (n.size() != k) err = "'" + cmd + "' expects " + std::to_string(k) + " numbers and a colour";
        return n.size() == k;
    };
    // Tests cell centres, so cell 0 is judged at 0.5. A disc at 8 8 with radius 8 therefore sits
    // evenly on a 16 x 16 frame.
    auto each = [&](auto&& pred) {
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                if (pred(x + 0.5, y + 0.5)) put(f, x, y, c);
    };
    if (cmd == "rect") {
        if (!need(4)) return false;
        // Only the part on the frame is visited.
        int x0 = std::max(0, int(n[0])), x1 = std::min(f.w, int(n[0] + n[2]));
        int y0 = std::max(0, int(n[1])), y1 = std::min(f.h, int(n[1] + n[3]));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(f, x, y, c);
    } else if (cmd == "disc") {
        if (!need(3)) return false;
        each([&](double x, double y) { return std::hypot(x - n[0], y - n[1]) <= n[2]; });
    } else if (cmd == "ring") {
        if (!need(4)) return false;
        each([&](double x, double y) {
            double d = std::hypot(x - n[0], y - n[1]);
            return d >= n[2] && d <= n[3];
        });
    } else if (cmd == "arc") {
        // arc CX CY R0 R1 A0 A1: angles in degrees, 0 along +x, growing clockwise on screen.
        if (!need(6)) return false;
        each([&](double x, double y) {
            double d = std::hypot(x - n[0], y - n[1]);
            if (d < n[2] || d > n[3]) return false;
            double a = std::atan2(y - n[1], x - n[0]) * 180.0 / kPi;
            // The angle is brought into A0 up to A0 + 360 before it is compared with A1. To cross
            // the +x axis, write the end past 360: for 300 to 400 a cell at 10 degrees becomes 370
            // and is painted. With A1 below A0 nothing is.
            double lo = n[4], hi = n[5];
            while (a < lo) a += 360.0;
            while (a >= lo + 360.0) a -= 360.0;
            return a <= hi;
        });
    } else if (cmd == "line") {
        if (!need(4)) return false;
        // One step more than the longer side leaves no gaps and keeps `steps` at least 1, so a
        // line of no length does not divide by zero. From 0 to 3 there are 4 steps, which land on
        // columns 0, 1, 2, 2, 3.
        int steps = int(std::max(std::abs(n[2] - n[0]), std::abs(n[3] - n[1]))) + 1;
        for (int i = 0; i <= steps; ++i) {
            double t = double(i) / steps;
            // Ends are cell numbers, unlike the pixel coordinates of discs and strokes. Adding 0.5
            // before put_at floors the point rounds it to the nearest cell.
            put_at(f, n[0] + (n[2] - n[0]) * t + 0.5, n[1] + (n[3] - n[1]) * t + 0.5, c);
        }
    } else if (cmd == "stroke") {
        // stroke X0 Y0 X1 Y1 W: a line W pixels thick with round ends (strokes that must survive
        // being drawn small).
        if (!need(5)) return false;
        each([&](double x, double y) {
            double vx = n[2] - n[0], vy = n[3] - n[1], len2 = vx * vx + vy * vy;
            // `t` is the place on the segment nearest to the cell centre. Clamping it to 0..1
            // measures cells beyond an end from the end point, which rounds the ends. Equal end
            // points give t = 0 and so a disc of diameter W.
            double t = len2 > 0 ? std::clamp(((x - n[0]) * vx + (y - n[1]) * vy) / len2, 0.0, 1.0) : 0.0;
            return std::hypot(x - n[0] - t * vx, y - n[1] - t * vy) <= n[4] / 2.0;
        });
    } else if (cmd == "scatter") {
        // scatter COUNT SEED CX CY R0 R1: COUNT single pixels in the ring R0..R1.
        if (!need(6)) return false;
        // Checked before the seed is converted, since a negative double has no defined value as
        // uint32_t.
        if (n[0] < 0 || n[1] < 0) {
            err = "'scatter' COUNT and SEED must not be negative";
            return false;
        }
        // The seed loses its fraction and is spread by the multiplication, so neighbouring seeds
        // start far apart; adding 1 gives seed 0 a state of 1.
        Lcg rng{uint32_t(n[1]) * 2654435761u + 1u};
        for (int i = 0; i < int(n[0]); ++i) {
            // Angle first, then radius: swapping the two draws would change existing drawings.
            // Points can share a cell or miss the frame, so fewer than COUNT cells may be painted.
            double a = rng.unit() * 2.0 * kPi, r = n[4] + (n[5] - n[4]) * rng.unit();
            put_at(f, n[2] + std::cos(a) * r, n[3] + std::sin(a) * r, c);
        }
    } else {
        err = "unknown directive '" + cmd + "'";
        return false;
    }
    return true;
}

// Output paths are resource paths: relative, printable ASCII, no ".." segment. They name files
// under the output folder and are written into tile set descriptions as they stand.
bool resource_path(const std::string& p) {
    // Every character must lie between '!' and '~', which rules out spaces as well as control and
    // non-ASCII characters.
    if (p.empty() || p[0] == '/') return false;
    for (char ch : p)
        if (ch < '!' || ch > '~') return false;
    // The added slashes let one search find ".." as first, middle, last or sole segment, while a
    // name such as "a..b" passes.
    return ("/" + p + "/").find("/../") == std::string::npos;
}

// Separates one-word directives such as "section" and "frame" from grid rows. A new directive has
// to be listed here, or its name alone on a line would be read as a row of palette characters.
bool is_directive(const std::string& w) {
    static const char* list[] = {"png",  "sheet", "folder", "tileset", "size",    "frame",   "derive",
                                 "variant", "disc", "ring", "arc",  "line",    "rect",    "scatter",
                                 "outline", "section", "part", "use", "frames", "fx", "stroke"};
    return std::find_if(std::begin(list), std::end(list), [&](const char* k) { return w == k; }) !=
           std::end(list);
}

// The transform of frame k of `count` from derive or fx ops.
Transform transform_for(const std::vector<OpSpec>& ops, int k, int count, int width) {
    Transform tr;
    for (auto& s : ops) {
        double v = op_value(s, k, count);
        if (s.op == "rotate") tr.rotate = v;
        if (s.op == "sx") tr.sx = v;
        if (s.op == "sy") tr.sy = v;
        if (s.op == "grow") tr.sx = tr.sy = v;
        if (s.op == "dx") tr.dx = v;
        if (s.op == "dy") tr.dy = v;
        if (s.op == "fade") tr.fade = v;
        if (s.op == "flash") tr.flash = v;
        if (s.op == "cx") tr.cx = v;
        if (s.op == "cy") tr.cy = v;
        // A turn about the vertical axis, seen as a changing width that depends on k and count,
        // not on the value given. Over 4 frames of width 16 the scale is 1, 0.71, 0.125, 0.71; the
        // floor of 2 / width keeps the edge-on frame from vanishing.
        if (s.op == "spin") tr.sx = std::max(2.0 / width, std::abs(std::cos(kPi * k / count)));
    }
    return tr;
}

}  // namespace

// A section runs from its start to the next section's start, or to the end of the frames for the
// last one. An index outside the list of starts gives no frames, as both ends then collapse to one
// point. The frames are returned as copies.
std::vector<Frame> SpriteSource::frames_of(const Output& o) const {
    size_t sec = size_t(o.section);
    size_t first = sec < section_starts.size() ? section_starts[sec] : frames.size();
    size_t last = sec + 1 < section_starts.size() ? section_starts[sec + 1] : frames.size();
    return std::vector<Frame>(frames.begin() + long(first), frames.begin() + long(std::max(first, last)));
}

bool parse_sprite_source(const std::string& name, const std::string& text, const Palette& pal,
                         SpriteSource& out, std::string& error,
                         const std::function<bool(const std::string&, std::string&)>& reader) {
    // Starts from an empty result; after a failure `out` holds what was read up to that line.
    out = {};
    out.name = name;
    {
        // Checked on the raw text, before expansion, so that the message carries the line number
        // of the source itself.
        std::istringstream raw(text);
        std::string line, why;
        for (int n = 1; std::getline(raw, line); ++n)
            if (control_character(line, why))
                return error = name + ":" + std::to_string(n) + ": " + why, false;
    }
    std::vector<SourceLine> lines;
    if (!expand_macros(text, lines, error, reader)) {
        error = name + ":" + error;
        return false;
    }
    std::string where;
    int ln = 0, w = 16, h = 16, row = 0;
    // `base`, `group` and `part` together name the target of the next line. An open part has base
    // -1 and group 0; an open frame or group has an empty `part`. Lines that open a target must
    // set all three.
    int base = -1;   // the frame that drawing and derive lines work on (the first of a group)
    int group = 0;   // how many frames from `base` the drawing lines work on
    std::string part;  // the part being drawn, when not a frame
    // Collects the frames the current line draws on. The pointers lead into out.frames and
    // out.parts, so they hold only until a line adds or removes frames; each line asks afresh.
    auto targets = [&]() {
        std::vector<Frame*> t;
        if (!part.empty())
            t.push_back(&out.parts[part].frame);
        else
            for (int k = 0; k < group && base >= 0; ++k) t.push_back(&out.frames[size_t(base + k)]);
        return t;
    };
    auto fail = [&](const std::string& m) {
        error = name + ":" + std::to_string(ln) + where + ": " + m;
        return false;
    };
    // What the frames and parts hold, and how many cells the drawing lines visit: a macro or a
    // frame group repeating big drawings must not run the build out of memory or time.
    size_t pixels = 0, work = 0;
    // Called before the memory is taken, so an oversized request fails without being allocated.
    // The sum only grows during a parse.
    auto hold = [&](size_t cells) {
        pixels += cells;
        return pixels <= kMaxSourcePixels;
    };
    const std::string too_big = "the frames and parts of one source would hold more than " +
                                std::to_string(kMaxSourcePixels) + " pixels";
    const std::string too_slow = "drawing the source would visit more than " +
                                 std::to_string(kMaxSourceWork) +
                                 " pixels (a macro or frame group repeats too much)";
    for (const SourceLine& sl : lines) {
        ln = sl.line;
        where = sl.where;
        std::string why;
        // Text from an included file has not been through the check at the top, so expanded lines
        // are tested as well.
        if (control_character(sl.text, why)) return fail(why);
        std::string t = trim(sl.text);
        if (t.empty() || t[0] == '#') continue;
        auto tok = split_ws(t);
        if (tok.size() == 1 && !is_directive(tok[0])) {
            // A grid row of the current frame (of each frame of a group, or of the part).
            auto fs = targets();
            if (fs.empty()) return fail("grid row outside a frame");
            // Every frame of a group receives the same row, and `row` moves on once per source
            // line. A row shorter than the frame leaves the cells to its right as they were.
            for (Frame* f : fs) {
                if (row >= f->h) return fail("more grid rows than the frame is high");
                if (int(t.size()) > f->w) return fail("grid row wider than the frame");
                for (int x = 0; x < int(t.size()); ++x) {
                    if (!pal.has(t[size_t(x)]))
                        return fail(std::string("unknown palette colour '") + t[size_t(x)] + "'");
                    f->c(x, row) = t[size_t(x)] == ' ' ? '.' : t[size_t(x)];
                }
            }
            ++row;
            continue;
        }
        const std::string& cmd = tok[0];
        if (cmd == "png" || cmd == "sheet" || cmd == "folder" || cmd == "tileset" || cmd == "variant")
            for (size_t i = 1; i < tok.size() && i < (cmd == "tileset" ? 3u : 2u); ++i)
                if (!resource_path(tok[i]))
                    return fail("'" + tok[i] +
                                "' is not a resource path (relative, printable ASCII, no '..')");
        if (cmd == "png" || cmd == "sheet" || cmd == "folder") {
            bool named = cmd == "folder" && tok.size() == 3;
            if (tok.size() != 2 && !named) return fail(cmd == "folder" ? "folder PATH [NAME]" : cmd + " PATH");
            Output o;
            o.kind = cmd == "png" ? OutputKind::Png : cmd == "sheet" ? OutputKind::Sheet : OutputKind::Folder;
            o.path = tok[1];
            // Ties the output to the section open at this line, which decides the frames it will
            // show.
            o.section = int(out.section_starts.size()) - 1;
            if (named) {
                o.name = tok[2];
                bool plain = !o.name.empty();
                // The cast matters: isalnum is undefined for negative values, which a plain char
                // can hold.
                for (char ch : o.name) plain = plain && (std::isalnum(uint8_t(ch)) || ch == '_' || ch == '-');
                if (!plain) return fail("folder NAME: letters, digits, '_' and '-' only");
            }
            out.outputs.push_back(o);
        } else if (cmd == "tileset") {
            double cols;
            // At least one column is required because build_output divides tile ids by this
            // number.
            if (tok.size() != 4 || !to_num(tok[3], cols) || cols < 1 || cols > kMaxSourceNumber)
                return fail("tileset PATH.png PATH.tsj COLUMNS (1.." + std::to_string(int(kMaxSourceNumber)) +
                            ")");
            Output o;
            o.kind = OutputKind::Tileset;
            o.path = tok[1];
            o.tsj = tok[2];
            o.columns = int(cols);
            o.section = int(out.section_starts.size()) - 1;
            out.outputs.push_back(o);
        } else if (cmd == "variant") {
            // The variant repeats the first output of its section, elsewhere.
            int sec = int(out.section_starts.size()) - 1;
            auto first = std::find_if(out.outputs.begin(), out.outputs.end(),
                                      [&](const Output& o) { return o.section == sec; });
            if (tok.size() < 2 || first == out.outputs.end())
                return fail("variant PATH FROM=TO ... after an output");
            // Kind, section, columns and description path come from the copied output; the path
            // and the swaps are its own.
            Output o = *first;
            o.path = tok[1];
            o.swaps.clear();
            size_t from = 2;
            // For a folder with a NAME, a second word without '=' is a new NAME and the swaps
            // start after it. Otherwise the old NAME is kept and swaps start at the second word.
            if (o.kind == OutputKind::Folder && !o.name.empty() && tok.size() > 2 && tok[2].find('=') == std::string::npos)
                o.name = tok[from++];
            for (size_t i = from; i < tok.size(); ++i) {
                if (tok[i].size() != 3 || tok[i][1] != '=' || !pal.has(tok[i][0]) || !pal.has(tok[i][2]))
                    return fail("bad swap '" + tok[i] + "' (expected FROM=TO palette characters)");
                o.swaps[tok[i][0]] = tok[i][2];
            }
            out.outputs.push_back(o);
        } else if (cmd == "size") {
            double a, b;
            if (tok.size() != 3 || !to_num(tok[1], a) || !to_num(tok[2], b) || a < 1 || b < 1 || a > 512 ||
                b > 512)
                return fail("size W H (1..512)");
            // Holds for the frames and unsized parts that follow, across sections too, until the
            // next size line; frames already made keep theirs.
            w = int(a);
            h = int(b);
        } else if (cmd == "frame") {
            if (!hold(size_t(w) * size_t(h))) return fail(too_big);
            Frame f(w, h);
            for (size_t i = 1; i < tok.size(); ++i) {
                double id;
                if (tok[i] == "solid")
                    f.solid = true;
                else if (to_num(tok[i], id) && id >= 0 && id < 4096)
                    f.id = int(id);
                else
                    return fail("frame [ID] [solid] (ID 0..4095)");
            }
            out.frames.push_back(f);
            base = int(out.frames.size()) - 1;
            group = 1;
            part.clear();
            row = 0;
        } else if (cmd == "frames") {
            double count;
            if (tok.size() != 2 || !to_num(tok[1], count) || count < 1 || count > 64)
                return fail("frames COUNT (1..64)");
            if (!hold(size_t(count) * size_t(w) * size_t(h))) return fail(too_big);
            // The group takes the next `count` places in out.frames, so base + k addresses frame
            // k. These frames get no id or solid mark from this line.
            base = int(out.frames.size());
            group = int(count);
            for (int k = 0; k < group; ++k) out.frames.emplace_back(w, h);
            part.clear();
            row = 0;
        } else if (cmd == "part") {
            double a = w, b = h, ax = 0, ay = 0;
            bool sized = tok.size() >= 4, anchored = tok.size() == 6;
            // Size and anchor come in pairs: "part NAME", "part NAME W H" and "part NAME W H AX
            // AY" are the accepted forms. Without a size the current one is used.
            if ((tok.size() != 2 && tok.size() != 4 && tok.size() != 6) ||
                (sized &&
                 (!to_num(tok[2], a) || !to_num(tok[3], b) || a < 1 || b < 1 || a > 512 || b > 512)) ||
                (anchored &&
                 (!to_num(tok[4], ax) || !to_num(tok[5], ay) || !within_limit(ax) || !within_limit(ay))))
                return fail("part NAME [W H [AX AY]]");
            // As a name cannot be opened again, a part is finished once another target opens, and
            // later changes cannot reach frames that already used it.
            if (out.parts.count(tok[1])) return fail("part '" + tok[1] + "' given twice");
            if (!hold(size_t(a) * size_t(b))) return fail(too_big);
            Part p;
            p.frame = Frame(int(a), int(b));
            p.ax = int(ax);
            p.ay = int(ay);
            p.anchored = anchored;
            out.parts[tok[1]] = p;
            part = tok[1];
            base = -1;
            group = 0;
            row = 0;
        } else if (cmd == "section") {
            if (tok.size() != 1) return fail("section (no arguments)");
            out.section_starts.push_back(out.frames.size());
            // Closing the target keeps later lines from changing frames of the section before.
            // Derive relies on this: it inserts frames only behind the last section start, so the
            // recorded starts stay right.
            base = -1;
            group = 0;
            part.clear();
        } else if (cmd == "fx") {
            if (base < 0 || !part.empty()) return fail("fx before any frame");
            if (tok.size() < 2) return fail("fx op=SPEC ...");
            std::vector<OpSpec> ops;
            for (size_t i = 1; i < tok.size(); ++i) {
                OpSpec s;
                if (!parse_op(tok[i], s) || s.op == "spin") return fail("bad fx op '" + tok[i] + "'");
                // spin is left to derive. A list must match the group exactly, so a group of 3
                // takes "dx=0,1,2".
                if (s.mode == OpSpec::List && int(s.list.size()) != group)
                    return fail("fx list '" + tok[i] + "' needs one value per frame");
                ops.push_back(s);
            }
            for (int k = 0; k < group; ++k) {
                Frame& f = out.frames[size_t(base + k)];
                if ((work += size_t(f.w) * size_t(f.h)) > kMaxSourceWork) return fail(too_slow);
                // The new frame is complete before it replaces the one it reads from. The ops of
                // one line merge into a single transform, while a second fx line works on the
                // result of the first and resamples it again.
                f = derive_frame(f, transform_for(ops, k, group, f.w));
            }
        } else if (cmd == "derive") {
            double count;
            if (base < 0 || !part.empty()) return fail("derive before any frame");
            if (group != 1) return fail("derive works on one frame (fx changes a group in place)");
            if (tok.size() < 3 || !to_num(tok[1], count) || count < 1 || count > 64)
                return fail("derive COUNT op=SPEC ...");
            std::vector<OpSpec> ops;
            for (size_t i = 2; i < tok.size(); ++i) {
                OpSpec s;
                if (!parse_op(tok[i], s)) return fail("bad derive op '" + tok[i] + "'");
                ops.push_back(s);
            }
            // The derived frames take the place of the frame they come from.
            Frame src = out.frames[size_t(base)];
            size_t cells = size_t(src.w) * size_t(src.h);
            // The source frame was counted when it was made and is replaced, so only count - 1
            // frames are new.
            if (!hold(cells * (size_t(count) - 1))) return fail(too_big);
            if ((work += cells * size_t(count)) > kMaxSourceWork) return fail(too_slow);
            std::vector<Frame> made;
            for (int k = 0; k < int(count); ++k) made.push_back(derive_frame(src, transform_for(ops, k, int(count), src.w)));
            for (auto& s : ops)
                if (s.mode == OpSpec::List && int(s.list.size()) != int(count))
                    return fail("derive list '" + s.op + "' needs one value per frame");
            // Erasing and inserting at the same place keeps the playing order of the section.
            out.frames.erase(out.frames.begin() + base);
            out.frames.insert(out.frames.begin() + base, made.begin(), made.end());
            // The derived frames are closed: drawing, fx or another derive needs a new frame line
            // first.
            base = -1;
            group = 0;
        } else {
            auto fs = targets();
            if (fs.empty()) return fail("'" + cmd + "' before any frame");
            // Each frame of a group takes its own value from any comma list.
            std::vector<std::vector<std::string>> per(tok.size());
            // Comma lists are split before the directive is known, so they work for names and
            // colours too. With a group of 3, "disc 8 8 1,2,3 r" draws radii 1, 2 and 3.
            for (size_t i = 1; i < tok.size(); ++i)
                if (!frame_values(tok[i], int(fs.size()), per[i]))
                    return fail("'" + tok[i] + "' needs one value per frame of the group");
            for (size_t k = 0; k < fs.size(); ++k) {
                std::vector<std::string> one{cmd};
                for (size_t i = 1; i < tok.size(); ++i) one.push_back(per[i][k]);
                std::string err;
                // The whole frame area is charged per directive and frame, before drawing, since
                // most shapes test each cell.
                if ((work += size_t(fs[k]->w) * size_t(fs[k]->h)) > kMaxSourceWork) return fail(too_slow);
                if (cmd == "use") {
                    double x, y;
                    if (one.size() < 4 || !to_num(one[2], x) || !to_num(one[3], y) || !within_limit(x) ||
                        !within_limit(y))
                        return fail("use NAME X Y [options] (X and Y within " + limit_text() + ")");
                    // Parts are looked up now, so one has to be defined above the line that uses
                    // it.
                    auto it = out.parts.find(one[1]);
                    if (it == out.parts.end()) return fail("no part named '" + one[1] + "'");
                    // The part would otherwise be read and written at the same time.
                    if (!part.empty() && it->first == part) return fail("a part cannot use itself");
                    size_t stamped = 0;
                    // floor keeps offsets even across zero: -0.5 goes to -1, where a plain
                    // conversion would give 0.
                    if (!stamp_part(*fs[k], it->second, int(std::floor(x)), int(std::floor(y)),
                                    std::vector<std::string>(one.begin() + 4, one.end()), pal, err, &stamped))
                        return fail(err);
                    // An enlarged part can cover far more cells than the frame area charged above,
                    // so the cells it reports are charged as well.
                    if ((work += stamped) > kMaxSourceWork) return fail(too_slow);
                } else if (!draw_primitive(*fs[k], one, pal, err)) {
                    return fail(err);
                }
            }
        }
    }
    if (out.frames.empty()) return fail("no frame");
    if (out.outputs.empty()) return fail("no output (png, sheet, folder or tileset)");
    // Sections and outputs must match both ways: an output without frames would have nothing to
    // write, and frames without an output would be dropped unnoticed.
    for (size_t sec = 0; sec < out.section_starts.size(); ++sec) {
        size_t first = out.section_starts[sec];
        size_t last = sec + 1 < out.section_starts.size() ? out.section_starts[sec + 1] : out.frames.size();
        bool written = std::any_of(out.outputs.begin(), out.outputs.end(),
                                   [&](const Output& o) { return o.section == int(sec); });
        if (written && last <= first) return fail("section " + std::to_string(sec) + " has outputs but no frame");
        if (!written && last > first) return fail("section " + std::to_string(sec) + " has frames but no output");
    }
    return true;
}

namespace {

// Copies pixels as they are, alpha included, without blending. The layouts here give each frame
// its own area; overlapping ones would overwrite each other. Pixels outside `dst` are skipped.
void blit(Image& dst, const Image& src, int ox, int oy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            if (dst.inside(ox + x, oy + y)) dst.at(ox + x, oy + y) = src.at(x, y);
}

std::string base_name(const std::string& p) {
    size_t s = p.find_last_of('/');
    return s == std::string::npos ? p : p.substr(s + 1);
}

std::string dir_name(const std::string& p) {
    size_t s = p.find_last_of('/');
    return s == std::string::npos ? std::string() : p.substr(0, s);
}

// Run before the picture is allocated. The sizes are 64-bit so that the product of large tile ids
// and columns is compared before it could overflow an int.
bool picture_fits(const SpriteSource& s, const char* what, int64_t w, int64_t h, std::string& error) {
    if (w * h <= int64_t(kMaxPicturePixels)) return true;
    error = s.name + ": the " + what + " picture would be " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels, more than " + std::to_string(kMaxPicturePixels);
    return false;
}

}  // namespace

std::string folder_frame_path(const Output& o, size_t index) {
    // At least two digits: index 7 in folder "out" gives "out/07.png", or "out/walk_07.png" with
    // the NAME walk.
    char num[16];
    std::snprintf(num, sizeof num, "%02zu.png", index);
    return o.path + "/" + (o.name.empty() ? std::string() : o.name + "_") + num;
}

// Renders one parsed output into pictures, without writing files itself. An empty list means
// failure, with the reason in `error`; `tsj_text` is filled for tile sets and left empty for the
// other kinds.
std::vector<Written> build_output(const SpriteSource& src, const Output& o, const Palette& pal,
                                  std::string& tsj_text, std::string& error) {
    std::vector<Written> out;
    tsj_text.clear();
    // Only the output's own section: a source may hold many sequences.
    SpriteSource s;
    s.name = src.name;
    s.frames = src.frames_of(o);
    if (s.frames.empty()) {
        error = src.name + ": " + o.path + " has no frame";
        return {};
    }
    switch (o.kind) {
        case OutputKind::Png:
            // Only the section's first frame is written; further ones are ignored for this kind.
            out.push_back({o.path, render_frame(s.frames.front(), pal, o.swaps)});
            break;
        case OutputKind::Sheet: {
            // Frames stand side by side with their tops level. They may differ in size: the sheet
            // is as wide as their sum and as high as the tallest.
            int w = 0, h = 0;
            for (auto& f : s.frames) {
                w += f.w;
                h = std::max(h, f.h);
            }
            if (!picture_fits(s, "sheet", w, h, error)) return {};
            Image sheet(w, h);
            int x = 0;
            for (auto& f : s.frames) {
                blit(sheet, render_frame(f, pal, o.swaps), x, 0);
                x += f.w;
            }
            out.push_back({o.path, sheet});
            break;
        }
        case OutputKind::Folder: {
            // Zero-padded numbers so that plain name order is playing order.
            for (size_t i = 0; i < s.frames.size(); ++i)
                out.push_back({folder_frame_path(o, i), render_frame(s.frames[i], pal, o.swaps)});
            break;
        }
        case OutputKind::Tileset: {
            int tw = s.frames.front().w, th = s.frames.front().h, max_id = 0;
            for (auto& f : s.frames) {
                // Ids and sizes are checked for all frames before the grid is computed from them,
                // as a negative id would give a negative position.
                if (f.id < 0) {
                    error = s.name + ": every frame of a tile set needs a tile id";
                    return {};
                }
                if (f.w != tw || f.h != th) {
                    error = s.name + ": tiles of one set share one size";
                    return {};
                }
                max_id = std::max(max_id, f.id);
            }
            // The highest id sets the height, not the number of frames. With 8 columns and highest
            // id 17 there are 17 / 8 + 1 = 3 rows, and tile 17 goes to column 1, row 2. Unused ids
            // leave their places unpainted.
            int cols = o.columns, rows = max_id / cols + 1;
            if (!picture_fits(s, "tile set", int64_t(cols) * tw, int64_t(rows) * th, error)) return {};
            Image img(cols * tw, rows * th);
            nlohmann::json tiles = nlohmann::json::array();
            std::vector<bool> seen(size_t(max_id) + 1, false);
            for (auto& f : s.frames) {
                if (seen[size_t(f.id)]) {
                    error = s.name + ": tile id " + std::to_string(f.id) + " given twice";
                    return {};
                }
                seen[size_t(f.id)] = true;
                blit(img, render_frame(f, pal, o.swaps), (f.id % cols) * tw, (f.id / cols) * th);
                // Tiles that are not solid need no entry in the list; their picture is already in
                // place.
                if (!f.solid) continue;
                // The outline of the whole tile, clockwise on screen from its top left corner, in
                // pixels relative to the tile.
                nlohmann::json poly = nlohmann::json::array({{{"x", 0}, {"y", 0}},
                                                             {{"x", tw}, {"y", 0}},
                                                             {{"x", tw}, {"y", th}},
                                                             {{"x", 0}, {"y", th}}});
                // The number of braces matters: nlohmann::json reads a list of pairs that start
                // with a string as an object, and the extra pair around the object and around its
                // property makes each a one-element array.
                tiles.push_back(
                    {{"id", f.id},
                     {"objectgroup",
                      {{"type", "objectgroup"},
                       {"name", ""},
                       {"draworder", "index"},
                       {"id", 2},
                       {"opacity", 1},
                       {"visible", true},
                       {"x", 0},
                       {"y", 0},
                       {"objects",
                        {{{"id", 1},
                          {"name", "collision"},
                          {"type", ""},
                          {"x", 0},
                          {"y", 0},
                          {"width", 0},
                          {"height", 0},
                          {"rotation", 0},
                          {"visible", true},
                          {"polygon", poly},
                          {"properties", {{{"name", "physics_layer"}, {"type", "int"}, {"value", 0}}}}}}}}}});
            }
            // A picture in the same folder as the description is named without its path:
            // "art/a.png" beside "art/a.tsj" becomes "a.png". Two paths without any folder compare
            // equal as well.
            std::string img_rel = dir_name(o.path) == dir_name(o.tsj) ? base_name(o.path) : o.path;
            // tilecount is the full grid, unused places included, so that it agrees with columns
            // and the picture size.
            nlohmann::json ts = {{"type", "tileset"},
                                 {"version", "1.10"},
                                 {"tiledversion", "1.10.2"},
                                 {"name", "dungeon"},
                                 {"tilewidth", tw},
                                 {"tileheight", th},
                                 {"tilecount", cols * rows},
                                 {"columns", cols},
                                 {"margin", 0},
                                 {"spacing", 0},
                                 {"image", img_rel},
                                 {"imagewidth", img.w},
                                 {"imageheight", img.h},
                                 {"tiles", tiles}};
            // nlohmann::json keeps object keys sorted, so the same source gives the same text
            // whatever the order above.
            tsj_text = ts.dump(1) + "\n";
            out.push_back({o.path, img});
            break;
        }
    }
    return out;
}

}  // namespace qvtools
