// Sections: JSON helpers · properties · tile sets · maps · building tile map nodes · loading files.
#include "engine/tiles/TiledMap.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/physics/Shape2D.h"
#include "engine/tiles/TileMap.h"

namespace eng {

using nlohmann::json;

namespace {

// ---------------------------------------------------------------- JSON helpers

// Tiled stores three flip bits and a hexagonal-rotation bit above the tile id.
constexpr uint64_t kGidFlagMask = 0xF0000000u;

// Gives null both for a missing key and for a value that is not an object, so the readers below
// treat the two alike: as an absent member.
const json* member(const json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// Returns false so that a parser can fill in the error and leave in a single return statement.
bool fail(TiledError& err, const std::string& file, std::string layer, std::string msg) {
    err.file = file;
    err.layer = std::move(layer);
    err.message = std::move(msg);
    return false;
}

// Optional integer member: absent gives `def`; present must be an integer in [lo, hi].
bool read_int(const json& o, const char* key, int64_t lo, int64_t hi, int64_t def, int64_t& out) {
    const json* v = member(o, key);
    // The default skips the range check. Callers use this to catch a missing member: "tilewidth"
    // allows 1 to 4096 but defaults to 0, which the later test against 16 refuses.
    if (!v) {
        out = def;
        return true;
    }
    // nlohmann keeps non-negative integers as unsigned. Comparing before the cast refuses numbers
    // above INT64_MAX, which would otherwise turn negative.
    if (v->is_number_unsigned()) {
        uint64_t u = v->get<uint64_t>();
        if (u > uint64_t(hi)) return false;
        out = int64_t(u);
    } else if (v->is_number_integer()) {
        out = v->get<int64_t>();
    } else {
        return false;
    }
    return out >= lo && out <= hi;
}

// Integers and fractions both pass, but the size must stay below 1e7 in either direction. As in
// read_int, the default is handed out unchecked.
bool read_number(const json& o, const char* key, double def, double& out) {
    const json* v = member(o, key);
    if (!v) {
        out = def;
        return true;
    }
    if (!v->is_number()) return false;
    out = v->get<double>();
    return std::isfinite(out) && std::fabs(out) < 1e7;
}

bool read_bool(const json& o, const char* key, bool def, bool& out) {
    const json* v = member(o, key);
    if (!v) {
        out = def;
        return true;
    }
    if (!v->is_boolean()) return false;
    out = v->get<bool>();
    return true;
}

// An absent member and an empty text look the same to the caller, so a caller that needs a value
// must test for empty() itself.
bool read_string(const json& o, const char* key, std::string& out) {
    const json* v = member(o, key);
    if (!v) {
        out.clear();
        return true;
    }
    if (!v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

// Tiled writes colours as "#rrggbb" or "#aarrggbb".
bool parse_tiled_color(const std::string& text, Color& out) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Checked before std::stoi runs, because stoi throws on text without digits and stops quietly
    // at the first bad character. The cast matters as well: isxdigit is undefined for negative
    // char values.
    if (!std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    // Reads two hex digits from position i. In the eight-digit form alpha comes first but
    // from_rgba8 takes it last, so "#80ff0000" becomes red 255, green 0, blue 0, alpha 128.
    auto byte = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16); };
    if (hex.size() == 6)
        out = Color::from_rgba8(byte(0), byte(2), byte(4));
    else
        out = Color::from_rgba8(byte(2), byte(4), byte(6), byte(0));
    return true;
}

std::string dir_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Joins a relative path to a folder, folding "." and ".." segments.
std::string join_path(const std::string& dir, const std::string& rel) {
    // A rooted path is returned as it stands, without folding its segments.
    if (!rel.empty() && rel[0] == '/') return rel;
    std::string full = dir.empty() ? rel : dir + "/" + rel;
    bool absolute = !full.empty() && full[0] == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes full.size(), so the last segment is handled like the others; start then
    // moves one past the end and the loop stops. Folder "maps" with "../tiles/a.tsj" pushes
    // "maps", drops it at "..", and yields "tiles/a.tsj".
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        std::string seg = full.substr(start, end - start);
        if (seg == "..") {
            // A ".." removes the folder before it. With none left to remove, a relative path keeps
            // the ".." ("../../a" stays as it is), while an absolute path drops it, since nothing
            // lies above the root.
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(seg);
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        start = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    return out;
}

bool ends_with(const std::string& s, std::string_view suffix) {
    // The length test must come first: without it the subtraction would wrap around for a text
    // shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// ---------------------------------------------------------------- properties

bool read_properties(const json& o, TiledProperties& out, std::string& why) {
    const json* props = member(o, "properties");
    if (!props) return true;
    // The comma expression stores the reason in why and yields false. The caller adds the file and
    // layer, which are not known here.
    if (!props->is_array()) return (why = "\"properties\" is not a list", false);
    for (const json& p : *props) {
        std::string name, type;
        if (!read_string(p, "name", name) || name.empty()) return (why = "a property has no name", false);
        if (!read_string(p, "type", type)) return (why = "property '" + name + "' has a bad type", false);
        // Tiled may leave the type out for plain texts, so a missing type counts as "string".
        if (type.empty()) type = "string";
        const json* v = member(p, "value");
        if (!v) return (why = "property '" + name + "' has no value", false);
        Variant value;
        // The declared type and the JSON value must agree, or the property ends in the refusal
        // below. A "float" may be written as 3, but an "int" written as 3.0 is refused.
        if ((type == "string" || type == "file") && v->is_string()) {
            value = v->get<std::string>();
        } else if ((type == "int" || type == "object") && v->is_number_integer()) {
            value = v->get<int64_t>();
        } else if (type == "float" && v->is_number()) {
            value = v->get<double>();
        } else if (type == "bool" && v->is_boolean()) {
            value = v->get<bool>();
        } else if (type == "color" && v->is_string()) {
            Color c;
            // An empty text stands for a colour that was not set and keeps the default-built
            // Color; other texts must parse.
            if (!v->get<std::string>().empty() && !parse_tiled_color(v->get<std::string>(), c))
                return (why = "property '" + name + "' is not a colour", false);
            value = c;
        } else {
            return (why = "property '" + name + "' of type '" + type + "' is not accepted", false);
        }
        // A name that occurs twice keeps its last value. Properties stored before a failure stay
        // in out.
        out[name] = std::move(value);
    }
    return true;
}

// ---------------------------------------------------------------- tile sets

bool read_collision(const json& tile, int64_t id, TileData& data, std::string& why) {
    // A tile without an object group, or with a group that has no list, is valid and simply gets
    // no collision.
    const json* group = member(tile, "objectgroup");
    if (!group) return true;
    const json* objects = member(*group, "objects");
    if (!objects) return true;
    if (!objects->is_array()) return (why = "tile " + std::to_string(id) + ": collision objects are not a list", false);
    for (const json& o : *objects) {
        double x, y, w, h;
        if (!read_number(o, "x", 0, x) || !read_number(o, "y", 0, y) || !read_number(o, "width", 0, w) ||
            !read_number(o, "height", 0, h))
            return (why = "tile " + std::to_string(id) + ": a collision shape has a bad position or size", false);
        double rot;
        // Rotation has to be exactly zero, because the shapes below are built from position and
        // size alone.
        if (!read_number(o, "rotation", 0, rot) || rot != 0.0)
            return (why = "tile " + std::to_string(id) + ": rotated collision shapes are not accepted", false);
        std::vector<Vec2> pts;
        if (const json* poly = member(o, "polygon")) {
            if (!poly->is_array() || poly->size() < 3 || poly->size() > 64)
                return (why = "tile " + std::to_string(id) + ": a collision polygon needs 3 to 64 points", false);
            for (const json& p : *poly) {
                double px, py;
                if (!p.is_object() || !member(p, "x") || !member(p, "y") || !read_number(p, "x", 0, px) ||
                    !read_number(p, "y", 0, py))
                    return (why = "tile " + std::to_string(id) + ": a polygon point is not a number pair", false);
                // Polygon points are relative to the object's own position: an object at x 4 with
                // a point at x 8 gives 12 in the tile.
                pts.push_back({float(x + px), float(y + py)});
            }
            // The convexity test compares point counts. The hull is taken from a copy, then pts is
            // sorted so that equal points become neighbours and unique can drop them. If the hull
            // has fewer points than remain, at least one of them was not a hull corner and the
            // shape is refused. For example, a square with a fifth point pushed inwards has five
            // distinct points but a hull of four.
            std::vector<Vec2> hull = pts;
            convex_hull(hull);
            std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
            pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
            if (hull.size() < 3) return (why = "tile " + std::to_string(id) + ": a collision polygon has no area", false);
            if (hull.size() != pts.size())
                return (why = "tile " + std::to_string(id) + ": collision polygons must be convex", false);
            // Sorting destroyed the outline order of pts, so the hull is used from here on.
            pts = hull;
        } else if (member(o, "ellipse") || member(o, "polyline") || member(o, "point") || member(o, "text")) {
            return (why = "tile " + std::to_string(id) + ": only rectangles and polygons may be collision shapes", false);
        } else {
            if (w <= 0.0 || h <= 0.0)
                return (why = "tile " + std::to_string(id) + ": a collision rectangle has no area", false);
            // Corners run around the rectangle: x 0, y 8, width 16, height 8 gives (0,8), (16,8),
            // (16,16), (0,16).
            pts = {{float(x), float(y)}, {float(x + w), float(y)}, {float(x + w), float(y + h)}, {float(x), float(y + h)}};
        }
        // Shapes from Tiled all go to physics layer 0. Several shapes on one tile are added as
        // separate polygons.
        data.add_collision_polygon(0, std::move(pts));
    }
    return true;
}

// Accepts both kinds of Tiled tile set: an atlas, where one image is cut into a grid, and a
// collection, where the tiles name their own images. Either way a tile becomes a source of its own
// whose id is the Tiled tile id, which lets parse_tile_layer turn a tile number into a source id
// by subtraction.
bool parse_tile_set_json(const json& j, const std::string& file, TileSet& out, TiledError& err) {
    if (!j.is_object()) return fail(err, file, "", "not a JSON object");
    std::string type;
    if (!read_string(j, "type", type) || (!type.empty() && type != "tileset"))
        return fail(err, file, "", "not a Tiled tile set");
    int64_t tw, th, margin, spacing, columns, count;
    if (!read_int(j, "tilewidth", 1, 4096, 0, tw) || !read_int(j, "tileheight", 1, 4096, 0, th) || tw != 16 || th != 16)
        return fail(err, file, "", "tiles must be 16 x 16 pixels");
    if (!read_int(j, "margin", 0, 4096, 0, margin) || !read_int(j, "spacing", 0, 4096, 0, spacing) ||
        !read_int(j, "columns", 0, 1 << 16, 0, columns) || !read_int(j, "tilecount", 0, 1 << 16, 0, count))
        return fail(err, file, "", "bad margin, spacing, columns or tile count");
    std::string image;
    if (!read_string(j, "image", image)) return fail(err, file, "", "\"image\" is not a text");
    const std::string dir = dir_of(file);
    // Old content is dropped only once the header has passed. A failure after this point leaves
    // out partly filled, so callers must go by the return value.
    out = TileSet{};
    out.tile_size = {16, 16};
    const bool atlas = !image.empty();
    if (atlas) {
        // Both must be positive: columns is the divisor in the loop below, and a zero count would
        // create no tiles.
        if (columns <= 0 || count <= 0) return fail(err, file, "", "an atlas tile set needs columns and a tile count");
        for (int64_t id = 0; id < count; ++id) {
            TileSource& src = out.add_source(int(id));
            src.texture = join_path(dir, image);
            src.region_size = {16, 16};
            // The remainder gives the column and the quotient the row. With 8 columns, margin 1
            // and spacing 2, id 10 is column 2, row 1, and starts at (1 + 2 * 18, 1 + 1 * 18) =
            // (37, 19).
            src.region_origin = {int(margin + (id % columns) * (16 + spacing)), int(margin + (id / columns) * (16 + spacing))};
            src.create_tile();
        }
    }
    const json* tiles = member(j, "tiles");
    if (tiles && !tiles->is_array()) return fail(err, file, "", "\"tiles\" is not a list");
    if (tiles) {
        for (const json& t : *tiles) {
            int64_t id;
            if (!t.is_object() || !member(t, "id") || !read_int(t, "id", 0, 1 << 24, 0, id))
                return fail(err, file, "", "a tile has no valid id");
            // The meaning of a hit depends on the kind of set. In an atlas the source must already
            // exist from the loop above; in a collection an existing source means that the id was
            // listed before.
            TileSource* src = out.get_source(int(id));
            if (atlas && !src) return fail(err, file, "", "tile " + std::to_string(id) + " lies outside the atlas");
            if (!atlas) {
                if (src) return fail(err, file, "", "tile " + std::to_string(id) + " is listed twice");
                std::string tile_image;
                if (!read_string(t, "image", tile_image) || tile_image.empty())
                    return fail(err, file, "", "tile " + std::to_string(id) + " has no image");
                int64_t iw, ih;
                // A missing image size falls back to 16, the tile size.
                if (!read_int(t, "imagewidth", 0, 1 << 16, 16, iw) || !read_int(t, "imageheight", 0, 1 << 16, 16, ih))
                    return fail(err, file, "", "tile " + std::to_string(id) + " has a bad image size");
                src = &out.add_source(int(id));
                src->texture = join_path(dir, tile_image);
                src->region_size = {int(iw), int(ih)};
                src->create_tile();
            }
            std::string why;
            // Runs for both kinds, so an atlas entry in "tiles" can add collision to a source made
            // earlier.
            if (!read_collision(t, id, src->create_tile(), why)) return fail(err, file, "", why);
        }
    }
    if (out.get_source_count() == 0) return fail(err, file, "", "the tile set holds no tiles");
    return true;
}

// ---------------------------------------------------------------- maps

bool parse_object(const json& o, const std::string& file, const TiledObjectLayer& layer, TiledObject& out,
                  TiledError& err) {
    // The layer must already carry its name and offset: the name goes into the errors and the
    // offset into the position.
    const std::string& ln = layer.name;
    if (!o.is_object()) return fail(err, file, ln, "an object is not a JSON object");
    int64_t id;
    if (!read_int(o, "id", 0, INT32_MAX, 0, id)) return fail(err, file, ln, "an object has a bad id");
    out.id = int(id);
    std::string cls, type;
    if (!read_string(o, "name", out.name) || !read_string(o, "class", cls) || !read_string(o, "type", type))
        return fail(err, file, ln, "object " + std::to_string(id) + " has a bad name or class");
    // A non-empty "class" wins over "type", so files that use either key work.
    out.type = !cls.empty() ? cls : type;
    // Errors name the object by its name, or by its id when it has none.
    const std::string what = "object '" + (out.name.empty() ? std::to_string(id) : out.name) + "'";
    double x, y, w, h, rot;
    if (!read_number(o, "x", 0, x) || !read_number(o, "y", 0, y) || !read_number(o, "width", 0, w) ||
        !read_number(o, "height", 0, h) || !read_number(o, "rotation", 0, rot) || w < 0.0 || h < 0.0)
        return fail(err, file, ln, what + " has a bad position or size");
    if (!read_bool(o, "visible", true, out.visible)) return fail(err, file, ln, what + " has a bad \"visible\"");
    // The mere presence of one of these keys refuses the object, whatever its value.
    for (const char* k : {"gid", "ellipse", "polygon", "polyline", "text", "template"})
        if (member(o, k)) return fail(err, file, ln, what + ": " + k + " objects are not accepted");
    std::string why;
    if (!read_properties(o, out.properties, why)) return fail(err, file, ln, what + ": " + why);
    bool point = false;
    if (!read_bool(o, "point", false, point)) return fail(err, file, ln, what + " has a bad \"point\"");
    // The layer offset is added here, so the stored position is in map space and must not be
    // shifted by the offset again.
    out.position = layer.offset + Vec2{float(x), float(y)};
    // Tiled writes degrees and the object keeps radians: 90 becomes about 1.5708.
    out.rotation = float(rot * 3.14159265358979323846 / 180.0);
    // The kind is chosen in order: a "scene" property wins even over a point object, then "point",
    // and what remains is a rectangle. Only a rectangle takes over the width and height.
    if (auto it = out.properties.find("scene"); it != out.properties.end()) {
        if (it->second.type() != Variant::Type::String || it->second.to_string().empty())
            return fail(err, file, ln, what + ": property 'scene' must be a scene path");
        out.kind = TiledObject::Kind::Instance;
        out.scene = it->second.to_string();
    } else if (point) {
        out.kind = TiledObject::Kind::Point;
    } else {
        out.kind = TiledObject::Kind::Rectangle;
        out.size = {float(w), float(h)};
    }
    return true;
}

bool parse_tile_layer(const json& l, const std::string& file, const TiledMap& map, int64_t first_gid,
                      TiledTileLayer& out, TiledError& err) {
    // This refers to out.name, so the caller has to set the name before the call for errors to
    // show it. The map must also have its size and tile set by then.
    const std::string& ln = out.name;
    std::string encoding, compression;
    if (!read_string(l, "encoding", encoding) || (!encoding.empty() && encoding != "csv"))
        return fail(err, file, ln, "tile data must be a plain list (no base64 encoding)");
    if (!read_string(l, "compression", compression) || !compression.empty())
        return fail(err, file, ln, "compressed tile data is not accepted");
    if (member(l, "chunks")) return fail(err, file, ln, "chunked (infinite) layers are not accepted");
    int64_t w, h;
    // The layer's size may be left out, in which case the map's size stands in; if present it must
    // be equal.
    if (!read_int(l, "width", 0, TiledLoader::kMaxMapCells, map.width, w) ||
        !read_int(l, "height", 0, TiledLoader::kMaxMapCells, map.height, h) || w != map.width || h != map.height)
        return fail(err, file, ln, "the layer size differs from the map size");
    int64_t lx, ly;
    // With both limits at 0, the members may be absent or 0 and nothing else.
    if (!read_int(l, "x", 0, 0, 0, lx) || !read_int(l, "y", 0, 0, 0, ly))
        return fail(err, file, ln, "tile layers must start at cell (0, 0)");
    const json* data = member(l, "data");
    if (!data || !data->is_array()) return fail(err, file, ln, "\"data\" is missing or not a list");
    // Cells are matched to positions by index alone, so a list that is too short or too long would
    // shift or lose rows.
    if (data->size() != size_t(w * h))
        return fail(err, file, ln, "\"data\" holds " + std::to_string(data->size()) + " cells, the map has " +
                                       std::to_string(w * h));
    out.width = int(w);
    out.height = int(h);
    out.cells.resize(data->size());
    for (size_t i = 0; i < data->size(); ++i) {
        const json& g = (*data)[i];
        // Negative numbers and fractions are refused, even 3.0, before the value is read as
        // unsigned.
        if (!g.is_number_unsigned() && !(g.is_number_integer() && g.get<int64_t>() >= 0))
            return fail(err, file, ln, "cell " + std::to_string(i) + " is not a tile number");
        uint64_t gid = g.get<uint64_t>();
        if (gid > 0xFFFFFFFFull) return fail(err, file, ln, "cell " + std::to_string(i) + " is out of range");
        // Flags go before the empty test and the subtraction. With first_gid 1, 0x80000005 becomes
        // 5 and then source 4, while a flagged zero still counts as empty. At most 28 bits remain,
        // so the id fits an int.
        gid &= ~kGidFlagMask;  // flips are not kept
        if (gid == 0) {
            out.cells[i] = -1;
            continue;
        }
        int64_t id = int64_t(gid) - first_gid;
        // Numbers below first_gid would give a negative id, which must not be stored: -1 marks an
        // empty cell. For the message, index 12 in a map 10 wide is cell (2, 1).
        if (id < 0 || !map.tile_set->has_source(int(id)))
            return fail(err, file, ln, "cell (" + std::to_string(i % size_t(w)) + ", " + std::to_string(i / size_t(w)) +
                                           ") uses tile " + std::to_string(gid) + ", which is not in the tile set");
        out.cells[i] = int(id);
    }
    return true;
}

bool parse_map_json(const json& j, const std::string& file, TiledMap& out, TiledError& err,
                    const TiledLoader::TileSetSource& source) {
    // The order matters: size and tile set are read before the layers, since parse_tile_layer
    // checks cell counts and tile ids against them. The tile set comes through the source
    // callback, which keeps this function free of file access.
    if (!j.is_object()) return fail(err, file, "", "not a JSON object");
    std::string type, orientation;
    if (!read_string(j, "type", type) || (!type.empty() && type != "map")) return fail(err, file, "", "not a Tiled map");
    // Unlike "type", the orientation is required: an absent one reads as empty and fails the
    // comparison.
    if (!read_string(j, "orientation", orientation) || orientation != "orthogonal")
        return fail(err, file, "", "the map must be orthogonal");
    bool infinite;
    if (!read_bool(j, "infinite", false, infinite) || infinite) return fail(err, file, "", "the map must be finite");
    int64_t tw, th, w, h;
    if (!read_int(j, "tilewidth", 1, 4096, 0, tw) || !read_int(j, "tileheight", 1, 4096, 0, th) || tw != 16 || th != 16)
        return fail(err, file, "", "tiles must be 16 x 16 pixels");
    if (!member(j, "width") || !member(j, "height") || !read_int(j, "width", 1, TiledLoader::kMaxMapCells, 0, w) ||
        !read_int(j, "height", 1, TiledLoader::kMaxMapCells, 0, h))
        return fail(err, file, "", "the map size must be 1 to " + std::to_string(TiledLoader::kMaxMapCells) + " cells");
    // Failures up to here leave the caller's map untouched; later ones leave it partly filled.
    out = TiledMap{};
    out.path = file;
    out.width = int(w);
    out.height = int(h);
    std::string why;
    if (!read_properties(j, out.properties, why)) return fail(err, file, "", why);

    const json* sets = member(j, "tilesets");
    // A single set is needed because tile numbers are resolved with one first_gid and one tile
    // set.
    if (!sets || !sets->is_array() || sets->size() != 1)
        return fail(err, file, "", "the map must use exactly one tile set");
    const json& ts = (*sets)[0];
    int64_t first_gid;
    std::string ts_source;
    // The upper limit is the largest number that is left once the four flag bits are cleared from
    // a cell.
    if (!ts.is_object() || !member(ts, "firstgid") || !read_int(ts, "firstgid", 1, 0x0FFFFFFF, 0, first_gid))
        return fail(err, file, "", "the tile set has no valid \"firstgid\"");
    // A tile set embedded in the map has no "source", reads as empty and is refused here too.
    if (!read_string(ts, "source", ts_source) || !ends_with(ts_source, ".tsj"))
        return fail(err, file, "", "the tile set must be an external .tsj file");
    // The path is relative to the map's folder: "maps/a.tmj" with "../tiles/b.tsj" loads
    // "tiles/b.tsj".
    out.tile_set_path = join_path(dir_of(file), ts_source);
    // The tile set reports into its own error, whose full text is then nested in the map's error,
    // so the message names both files.
    TiledError inner;
    out.tile_set = source(out.tile_set_path, inner);
    if (!out.tile_set) return fail(err, file, "", "tile set " + inner.text());

    const json* layers = member(j, "layers");
    if (!layers || !layers->is_array()) return fail(err, file, "", "\"layers\" is missing or not a list");
    for (const json& l : *layers) {
        std::string name, ltype;
        if (!l.is_object() || !read_string(l, "name", name) || !read_string(l, "type", ltype))
            return fail(err, file, "", "a layer has no name or type");
        if (name.empty()) return fail(err, file, "", "a layer has no name");
        bool visible;
        double ox, oy, opacity;
        if (!read_bool(l, "visible", true, visible) || !read_number(l, "offsetx", 0, ox) ||
            !read_number(l, "offsety", 0, oy) || !read_number(l, "opacity", 1, opacity))
            return fail(err, file, name, "bad visibility, offset or opacity");
        // A factor written out as 1 changes nothing and is allowed.
        if (member(l, "parallaxx") || member(l, "parallaxy")) {
            double px, py;
            if (!read_number(l, "parallaxx", 1, px) || !read_number(l, "parallaxy", 1, py) || px != 1.0 || py != 1.0)
                return fail(err, file, name, "parallax layers are not accepted");
        }
        if (ltype == "tilelayer") {
            // Names must be unique among tile layers only. Object layers may repeat a name, and
            // find_object_layer then gives the first.
            if (out.find_tile_layer(name)) return fail(err, file, name, "two tile layers share this name");
            TiledTileLayer tl;
            tl.name = name;
            tl.visible = visible;
            tl.offset = {float(ox), float(oy)};
            std::string tint;
            if (!read_string(l, "tintcolor", tint) || (!tint.empty() && !parse_tiled_color(tint, tl.tint)))
                return fail(err, file, name, "bad tint colour");
            // Opacity is folded into the tint's alpha and has no field of its own here: alpha 0.5
            // with opacity 0.5 gives 0.25. Values outside 0 to 1 are clamped, not refused.
            tl.tint.a *= float(std::clamp(opacity, 0.0, 1.0));
            if (!read_properties(l, tl.properties, why)) return fail(err, file, name, why);
            // A layer is added only after it has parsed completely. The error is already filled in
            // by the call, so false is passed straight on.
            if (!parse_tile_layer(l, file, out, first_gid, tl, err)) return false;
            out.tile_layers.push_back(std::move(tl));
        } else if (ltype == "objectgroup") {
            TiledObjectLayer ol;
            ol.name = name;
            ol.visible = visible;
            ol.offset = {float(ox), float(oy)};
            if (!read_properties(l, ol.properties, why)) return fail(err, file, name, why);
            const json* objects = member(l, "objects");
            if (objects && !objects->is_array()) return fail(err, file, name, "\"objects\" is not a list");
            // An object layer without a list is valid and stays empty.
            if (objects)
                for (const json& o : *objects) {
                    TiledObject obj;
                    if (!parse_object(o, file, ol, obj, err)) return false;
                    ol.objects.push_back(std::move(obj));
                }
            out.object_layers.push_back(std::move(ol));
        } else {
            return fail(err, file, name, "layers of type '" + ltype + "' are not accepted");
        }
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- map look-ups and building nodes

const TiledTileLayer* TiledMap::find_tile_layer(std::string_view name) const {
    // The pointer goes into the map's own vector, so it lasts only until the layers change or the
    // map is destroyed.
    for (auto& l : tile_layers)
        if (l.name == name) return &l;
    return nullptr;
}

const TiledObjectLayer* TiledMap::find_object_layer(std::string_view name) const {
    for (auto& l : object_layers)
        if (l.name == name) return &l;
    return nullptr;
}

// Searches the object layers in file order and returns the first match, so a name used twice hides
// the later object.
const TiledObject* TiledMap::find_object(std::string_view name) const {
    for (auto& l : object_layers)
        for (auto& o : l.objects)
            if (o.name == name) return &o;
    return nullptr;
}

// Builds one node per Tiled layer, with the cells on the node's layer 0. The tile set is handed
// on, not rebuilt.
std::unique_ptr<TileMap> TiledMap::build_tile_map(const TiledTileLayer& layer) const {
    auto map = std::make_unique<TileMap>(layer.name);
    map->set_tile_set(tile_set);
    // The layer offset moves the whole node, so cell coordinates stay those of the Tiled map.
    map->position = layer.offset;
    map->set_layer_modulate(0, layer.tint);
    // Empty cells have a negative source and are skipped, so the new map receives only cells that
    // use a tile.
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x)
            if (int id = layer.source_at(x, y); id >= 0) map->set_cell(0, {x, y}, id);
    return map;
}

// Gives for example "maps/a.tmj: layer 'ground': compressed tile data is not accepted"; the layer
// part is left out when the error concerns the whole file.
std::string TiledError::text() const {
    std::string out = file + ": ";
    if (!layer.empty()) out += "layer '" + layer + "': ";
    return out + message;
}

// ---------------------------------------------------------------- loading files

namespace {
bool read_content(const std::string& path, std::string& text, TiledError& err) {
    // A path that does not resolve to a resource is tried as a plain file path. Errors still show
    // the path the caller gave.
    std::string real = resolve_resource(path);
    if (real.empty()) real = path;
    std::string why;
    if (!read_file(real, text, &why)) return fail(err, path, "", "cannot be read: " + why);
    return true;
}
}  // namespace

TiledLoader::TiledLoader() {
    // Makes maps fetch their tile sets through load_tile_set and so through the cache. The lambda
    // holds a plain pointer to this loader, so it must not outlive it.
    source_ = [this](const std::string& path, TiledError& err) { return load_tile_set(path, err); };
}

std::shared_ptr<const TileSet> TiledLoader::load_tile_set(const std::string& path, TiledError& err) {
    // The key is the path as written, so two spellings of one file are loaded and kept separately.
    // Maps that name the same path share one tile set.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::string text;
    if (!read_content(path, text, err)) return nullptr;
    auto ts = std::make_shared<TileSet>();
    if (!parse_tile_set(text, path, *ts, err)) return nullptr;
    // Stored only after a full parse: a failed load is not remembered, and the next call reads the
    // file again.
    cache_[path] = ts;
    return ts;
}

bool TiledLoader::parse_tile_set(std::string_view text, const std::string& file, TileSet& out, TiledError& err) {
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value and
    // is reported like other errors.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return fail(err, file, "", "not valid JSON");
    return parse_tile_set_json(j, file, out, err);
}

// The file name is not opened here; it serves for errors and as the base of the tile set path. The
// tile set itself is still loaded through source_.
bool TiledLoader::parse_map(std::string_view text, const std::string& file, TiledMap& out, TiledError& err) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return fail(err, file, "", "not valid JSON");
    return parse_map_json(j, file, out, err, source_);
}

bool TiledLoader::load_map(const std::string& path, TiledMap& out, TiledError& err) {
    std::string text;
    // If the file cannot be read, out is left as it was.
    if (!read_content(path, text, err)) return false;
    return parse_map(text, path, out, err);
}

}  // namespace eng
