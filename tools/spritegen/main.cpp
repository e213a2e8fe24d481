// qv_spritegen: turns the sprite sources (text pixel grids over the shared palette) into the PNG files
// the game reads, and lays every result out on one labelled contact sheet for review.
//
//   qv_spritegen --palette FILE --out DIR [--contact PNG] [--tint R,G,B]... [--stamp FILE]
//   SOURCE_OR_FOLDER...
//
// Each --tint adds, on the contact sheet, every tile set once more as the game shows it under that
// colour modulation (the floor themes tint the room's tile maps).
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SpriteSource.h"

namespace fs = std::filesystem;
using namespace qvtools;

namespace {

// Reads in binary so the bytes arrive without newline translation. On a file that can't be opened
// it returns false and leaves `out` as it was; otherwise the old content is replaced.
bool read_text(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Makes missing parent folders first, since stb doesn't create them, then copies the pixels into a
// packed RGBA byte array. The `create_directories` overload used here throws on failure, so a
// false result comes from the PNG writer alone.
bool write_png(const fs::path& p, const Image& img) {
    fs::create_directories(p.parent_path());
    std::vector<uint8_t> bytes(img.px.size() * 4);
    for (size_t i = 0; i < img.px.size(); ++i) {
        bytes[i * 4 + 0] = img.px[i].r;
        bytes[i * 4 + 1] = img.px[i].g;
        bytes[i * 4 + 2] = img.px[i].b;
        bytes[i * 4 + 3] = img.px[i].a;
    }
    // The last argument is the row stride in bytes: four per pixel with no padding, matching the
    // array filled above.
    return stbi_write_png(p.string().c_str(), img.w, img.h, 4, bytes.data(), img.w * 4) != 0;
}

// Contact sheet: every result at 4x over a two-tone checker, each with its resource path above it.
struct Entry {
    // Serves as the heading drawn over the pictures and as the sort key of the sheet.
    std::string label;
    std::vector<Image> images;
};

// Overwrites without blending and clips to the image, so callers may pass rectangles that hang
// over an edge. A zero or negative width or height draws nothing.
void fill(Image& img, int x0, int y0, int w, int h, Rgba c) {
    for (int y = std::max(0, y0); y < std::min(img.h, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(img.w, x0 + w); ++x) img.at(x, y) = c;
}

// Has stb_easy_font lay the string out as quads, then paints each one with `fill`. The static
// buffer is overwritten by each call, so this must not run on two threads at once. At 64 bytes a
// quad it holds 3125 quads.
void text(Image& img, int x, int y, const std::string& s, Rgba c) {
    static char buffer[200000];
    std::string copy = s;
    int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof buffer);
    const float* v = reinterpret_cast<const float*>(buffer);
    for (int q = 0; q < quads; ++q) {
        // Four vertices of (x, y, z, colour) per quad; the quads are axis aligned.
        const float* a = v + q * 16;
        // A vertex is four floats wide, so a[0], a[1] are the first corner and a[8], a[9] the
        // third, diagonally opposite. Two corners are enough for an axis-aligned box.
        int qx0 = int(a[0]), qy0 = int(a[1]), qx1 = int(a[8]), qy1 = int(a[9]);
        fill(img, x + qx0, y + qy0, qx1 - qx0, qy1 - qy0, c);
    }
}

// Enlarges by repeating pixels: with s = 4, target columns 4 to 7 all read source column 1. The
// target must be opaque already, as its own alpha is ignored and set to 255.
void blit_scaled(Image& dst, const Image& src, int ox, int oy, int s) {
    for (int y = 0; y < src.h * s; ++y)
        for (int x = 0; x < src.w * s; ++x) {
            const Rgba& c = src.at(x / s, y / s);
            if (c.a == 0 || !dst.inside(ox + x, oy + y)) continue;
            Rgba& d = dst.at(ox + x, oy + y);
            // Source-over blending in integers: red 200 at alpha 128 over 62 gives (200 * 128 + 62
            // * 127) / 255 = 131. Alpha 255 yields the source colour exactly.
            d.r = uint8_t((c.r * c.a + d.r * (255 - c.a)) / 255);
            d.g = uint8_t((c.g * c.a + d.g * (255 - c.a)) / 255);
            d.b = uint8_t((c.b * c.a + d.b * (255 - c.a)) / 255);
            d.a = 255;
        }
}

// "07" belongs to the unnamed sequence, "idle_07" to "idle"; "idle_07b" or "portrait" to none.
bool is_sequence_frame(const std::string& stem, const std::string& name) {
    std::string digits = stem;
    if (!name.empty()) {
        // The stem must be longer than the name plus its underscore, so "idle_" alone doesn't
        // count as a frame.
        if (stem.size() <= name.size() + 1 || stem.compare(0, name.size() + 1, name + "_") != 0) return false;
        digits = stem.substr(name.size() + 1);
    } else {
        return true;  // an unnamed folder belongs to its source entirely
    }
    // Demanding digits only keeps apart sequences whose names start alike: for "idle", the stem
    // "idle_run_07" leaves "run_07" and is rejected.
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Places the entries left to right in rows on a sheet of fixed width, and derives the height from
// where the last row ends. Drawing must wait for that, because the image is allocated at its final
// size.
Image contact_sheet(const std::vector<Entry>& entries) {
    const int scale = 4, width = 1800, pad = 10, label_h = 14;
    // First pass measures, second pass draws.
    struct Place {
        int x, y;
    };
    // Runs parallel to `entries` and their images: places[e][i] is the top-left corner of picture
    // i of entry e, in sheet pixels.
    std::vector<std::vector<Place>> places(entries.size());
    int y = pad, row_h = 0, x = pad;
    for (size_t e = 0; e < entries.size(); ++e) {
        int ew = 0, eh = 0;
        for (auto& im : entries[e].images) {
            ew += im.w * scale + 4;
            eh = std::max(eh, im.h * scale);
        }
        // Six pixels a character is the width reserved for a label, so a long path over a small
        // picture doesn't run into its neighbour.
        ew = std::max(ew, int(entries[e].label.size()) * 6);
        // Thirty 16-pixel frames need 30 * (64 + 4) = 2040 pixels, more than the 1780 available,
        // so such an entry starts at the left margin and wraps.
        bool wide = ew > width - 2 * pad;
        if (x + ew > width - pad || wide) {
            // Starts a new row only if the current one holds something; otherwise a wide first
            // entry would leave an empty row above it.
            if (x > pad) {
                y += row_h + pad;
                x = pad;
                row_h = 0;
            }
        }
        // Entries wider than the sheet wrap their frames onto extra lines.
        int fx = x, fy = y + label_h, line_h = 0, used_w = 0;
        for (auto& im : entries[e].images) {
            // With 16-pixel frames from x = 10, 26 fit on a line and the next wraps. The `fx > x`
            // test keeps a picture that is too wide by itself on its line instead of adding a
            // blank one; `fill` and `blit_scaled` clip the overhang.
            if (fx + im.w * scale > width - pad && fx > x) {
                fx = x;
                fy += line_h + 4;
                line_h = 0;
            }
            places[e].push_back({fx, fy});
            fx += im.w * scale + 4;
            used_w = std::max(used_w, fx - x);
            line_h = std::max(line_h, im.h * scale);
        }
        // Measured from the top of the row, so it takes in the label band and every wrapped line;
        // the tallest entry sets the row height.
        int total_h = fy + line_h - y;
        row_h = std::max(row_h, total_h);
        x += std::max(used_w, int(entries[e].label.size()) * 6) + 3 * pad;
        (void)eh;
    }
    // The loop adds a row's height only when the next row starts, so the last row is added here.
    int height = y + row_h + pad;
    Image sheet(width, height);
    fill(sheet, 0, 0, width, height, {38, 36, 46, 255});
    for (size_t e = 0; e < entries.size(); ++e) {
        if (places[e].empty()) continue;
        text(sheet, places[e][0].x, places[e][0].y - label_h + 2, entries[e].label, {220, 216, 200, 255});
        for (size_t i = 0; i < entries[e].images.size(); ++i) {
            const Image& im = entries[e].images[i];
            Place p = places[e][i];
            // Squares of 8 sheet pixels cover two source pixels each way. Those at the right and
            // bottom edges are cut to the picture: one 15 pixels wide ends in a 4-pixel square.
            for (int cy = 0; cy < im.h * scale; cy += 8)
                for (int cx = 0; cx < im.w * scale; cx += 8) {
                    bool odd = ((cx / 8) + (cy / 8)) % 2;
                    fill(sheet, p.x + cx, p.y + cy, std::min(8, im.w * scale - cx),
                         std::min(8, im.h * scale - cy), odd ? Rgba{74, 72, 84, 255} : Rgba{62, 60, 72, 255});
                }
            // Must follow the checker, which shows through wherever the picture is transparent.
            blit_scaled(sheet, im, p.x, p.y, scale);
        }
    }
    return sheet;
}

}  // namespace

// Reads the options and the palette, builds and writes every output of every source, then draws
// the contact sheet. A source or output that fails is counted and skipped, so one run reports as
// many problems as it can. Returns 2 for a bad command line, 1 for any other failure and 0 on
// success.
int main(int argc, char** argv) {
    std::string palette_path, out_dir, contact, stamp, tint_text;
    std::vector<std::array<double, 3>> tints;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the option's value and advances the loop's own `i`, so
        // that argument isn't read again as an input.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--palette")
            ok = value(palette_path);
        else if (a == "--out")
            ok = value(out_dir);
        else if (a == "--contact")
            ok = value(contact);
        else if (a == "--stamp")
            ok = value(stamp);
        else if (a == "--tint") {
            std::array<double, 3> t{};
            ok = value(tint_text) && std::sscanf(tint_text.c_str(), "%lf,%lf,%lf", &t[0], &t[1], &t[2]) == 3;
            tints.push_back(t);
        } else
            inputs.emplace_back(a);
        if (!ok) {
            std::fprintf(stderr, "qv_spritegen: %s needs a value\n", a.c_str());
            return 2;
        }
    }
    if (palette_path.empty() || out_dir.empty() || inputs.empty()) {
        std::fprintf(
            stderr,
            "usage: qv_spritegen --palette FILE --out DIR [--contact PNG] [--stamp FILE] SOURCES...\n");
        return 2;
    }
    std::string text, error;
    Palette palette;
    // `error` is still empty if the file couldn't be read, which is how the message tells that
    // case from a palette that doesn't parse.
    if (!read_text(palette_path, text) || !palette.parse(text, error)) {
        std::fprintf(stderr, "qv_spritegen: %s: %s\n", palette_path.c_str(),
                     error.empty() ? "unreadable" : error.c_str());
        return 1;
    }
    std::vector<fs::path> sources;
    for (auto& in : inputs) {
        // A folder is searched at every depth for .spr files, while a file named directly is taken
        // whatever its extension.
        if (fs::is_directory(in)) {
            for (auto& e : fs::recursive_directory_iterator(in))
                if (e.is_regular_file() && e.path().extension() == ".spr") sources.push_back(e.path());
        } else {
            sources.push_back(in);
        }
    }
    // Directory iteration has no fixed order; sorting makes messages and writes repeatable, and
    // where two sources write the same path the later one wins each time.
    std::sort(sources.begin(), sources.end());
    std::vector<Entry> entries, tint_entries;
    int written = 0, failures = 0;
    for (auto& src : sources) {
        SpriteSource s;
        if (!read_text(src, text)) {
            std::fprintf(stderr, "qv_spritegen: cannot read %s\n", src.string().c_str());
            ++failures;
            continue;
        }
        // Included definitions lie beside the source (or below it).
        auto reader = [&](const std::string& inc, std::string& body) {
            return inc.find("..") == std::string::npos && read_text(src.parent_path() / inc, body);
        };
        if (!parse_sprite_source(src.filename().string(), text, palette, s, error, reader)) {
            std::fprintf(stderr, "qv_spritegen: %s\n", error.c_str());
            ++failures;
            continue;
        }
        for (auto& o : s.outputs) {
            std::string tsj;
            auto files = build_output(s, o, palette, tsj, error);
            // An empty list is how `build_output` reports failure here, with the reason in
            // `error`.
            if (files.empty()) {
                std::fprintf(stderr, "qv_spritegen: %s\n", error.c_str());
                ++failures;
                continue;
            }
            if (o.kind == OutputKind::Folder) {
                // A frame folder (or, for a named sequence, its NAME_NN.png files) belongs to its
                // source alone: frames left from an older, longer version would otherwise play on.
                // A named sequence leaves the folder's other sequences and pictures alone.
                std::error_code ec;
                // Clearing comes after a successful build, so a failed output keeps its old
                // frames, and before the writing below, which it would otherwise undo. The
                // `error_code` overloads let a folder that doesn't exist yet pass quietly.
                fs::path folder = fs::path(out_dir) / o.path;
                if (fs::is_directory(folder, ec))
                    for (auto& e : fs::directory_iterator(folder, ec))
                        if (e.is_regular_file() && e.path().extension() == ".png" &&
                            is_sequence_frame(e.path().stem().string(), o.name))
                            fs::remove(e.path(), ec);
            }
            Entry entry{o.name.empty() ? o.path : o.path + "/" + o.name, {}};
            for (auto& f : files) {
                if (!write_png(fs::path(out_dir) / f.path, f.image)) {
                    std::fprintf(stderr, "qv_spritegen: cannot write %s\n", f.path.c_str());
                    ++failures;
                }
                // This total is printed or stamped only when nothing failed, so a failed write
                // never shows up in a reported count.
                ++written;
                entry.images.push_back(f.image);
            }
            if (!tsj.empty()) {
                // No folder is made here. The description's folder has to exist by now, as it does
                // when the tile picture was just written into it; otherwise the stream fails and
                // counts as a failure.
                std::ofstream t(fs::path(out_dir) / o.tsj, std::ios::binary);
                t << tsj;
                if (!t) ++failures;
            }
            if (o.kind == OutputKind::Tileset)
                for (size_t t = 0; t < tints.size(); ++t) {
                    Entry tinted{o.path + " under tint " + std::to_string(t), {}};
                    // Copied by value, so each tint starts from the untinted pixels and `entry`
                    // keeps its own.
                    for (auto im : entry.images) {
                        for (auto& p : im.px) {
                            // Tints are multipliers, capped before narrowing to a byte: 200 * 1.5
                            // = 300 becomes 255, and 200 * 0.5 becomes 100. Alpha is left alone.
                            p.r = uint8_t(std::min(255.0, p.r * tints[t][0]));
                            p.g = uint8_t(std::min(255.0, p.g * tints[t][1]));
                            p.b = uint8_t(std::min(255.0, p.b * tints[t][2]));
                        }
                        tinted.images.push_back(im);
                    }
                    tint_entries.push_back(std::move(tinted));
                }
            // Moves the pictures away, so it has to stay after the tint loop that reads them.
            entries.push_back(std::move(entry));
        }
    }
    // The sheet reads by resource path, so related pictures sit together; tinted previews come last.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.label < b.label; });
    for (auto& e : tint_entries) entries.push_back(std::move(e));
    if (!contact.empty() && !entries.empty()) {
        // The contact path is used as given, not placed under the output folder. The sheet is
        // drawn even after failures, from the outputs that were built.
        if (!write_png(contact, contact_sheet(entries))) ++failures;
    }
    if (failures) {
        std::fprintf(stderr, "qv_spritegen: %d failure(s)\n", failures);
        return 1;
    }
    // Reached only when nothing failed, so a stamp file is never refreshed by a run that went
    // wrong.
    if (!stamp.empty()) std::ofstream(stamp) << written << " pictures\n";
    std::printf("qv_spritegen: %d pictures from %zu sources\n", written, sources.size());
    return 0;
}
