/*
 * Records an item's drawing as a list of commands over shared vertex, text and texture buffers,
 * and works out what the item takes from its ancestors: visibility, z index, tint, transform and
 * layer. queue_redraw() only raises a flag; the next update_drawing() empties the buffers and runs
 * _draw(), whose draw_* calls fill them again. Shapes are cut into triangles, and neighbouring
 * shapes with the same texture share one command. The transform from draw_set_transform() is
 * applied while recording, so it affects only the calls after it.
 */
#include "engine/render/CanvasItem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CanvasLayer.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

// Segments for a circle of this radius: smooth at the scales the game uses, bounded.
int circle_segments(float radius) { return std::clamp(int(std::ceil(radius * 1.6f)) + 8, 12, 96); }
}  // namespace

CanvasItem::~CanvasItem() = default;

// The signal reports a change of this item's own flag. Descendants get no signal from here,
// although their is_visible_in_tree() result may change too.
void CanvasItem::set_visible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    visibility_changed.emit();
}

// Walks every ancestor and skips nodes of other kinds, so a plain node in between does not cut the
// chain. The z, tint and transform walks below differ: they end at the first parent that is not a
// CanvasItem.
bool CanvasItem::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->get_parent()) {
        if (auto* ci = dynamic_cast<const CanvasItem*>(n)) {
            if (!ci->visible_) return false;
        } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
            if (!layer->is_visible()) return false;
        }
    }
    return true;
}

// An item that is not relative still adds its own z and then ends the walk. For example, a
// relative item with z 2 under an absolute parent with z 5 gives 7, whatever the grandparent has.
// Clamping happens once, on the final sum, so partial sums may leave the range.
int CanvasItem::get_effective_z_index() const {
    int z = z_index;
    const CanvasItem* it = this;
    while (it->z_as_relative) {
        auto* p = dynamic_cast<const CanvasItem*>(it->get_parent());
        if (!p) break;
        z += p->z_index;
        it = p;
    }
    return std::clamp(z, kZMin, kZMax);
}

Color CanvasItem::get_global_modulate() const {
    Color c = modulate;
    for (auto* p = dynamic_cast<const CanvasItem*>(get_parent()); p; p = dynamic_cast<const CanvasItem*>(p->get_parent()))
        c = p->modulate * c;
    return c;
}

// Only the names handled in these two overloads have an effect; others are ignored without a
// message. The values sit outside the recorded commands, so no redraw is queued.
void CanvasItem::set_shader_parameter(std::string_view name, bool value) {
    if (name == "active") flash_active_ = value;
}

void CanvasItem::set_shader_parameter(std::string_view name, Color value) {
    if (name == "flash_color") flash_color_ = value;
}

// Each parent is multiplied on the left, so a point passes through the item's own transform first
// and then outwards, parent by parent.
Transform2D CanvasItem::get_canvas_item_transform() const {
    Transform2D t = get_item_transform();
    for (auto* p = dynamic_cast<const CanvasItem*>(get_parent()); p; p = dynamic_cast<const CanvasItem*>(p->get_parent()))
        t = p->get_item_transform() * t;
    return t;
}

CanvasLayer* CanvasItem::get_canvas_layer() const {
    for (Node* n = get_parent(); n; n = n->get_parent())
        if (auto* l = dynamic_cast<CanvasLayer*>(n)) return l;
    return nullptr;
}

void CanvasItem::queue_redraw() { redraw_ = true; }

void CanvasItem::update_drawing() {
    if (!redraw_) return;
    // Cleared before _draw() runs, so a queue_redraw() made inside _draw() survives and causes
    // another recording at the next update.
    redraw_ = false;
    cmds_.clear();
    verts_.clear();
    text_.clear();
    textures_.clear();
    // A transform set during the previous recording would otherwise still be in force when _draw()
    // starts.
    draw_xf_ = Transform2D{};
    draw_xf_identity_ = true;
    _draw();
}

// --- recording ---

void CanvasItem::keep_texture(const TextureRef& tex) {
    // Commands hold plain texture pointers, so this list of references keeps the textures alive
    // until the next recording. Each texture is kept once.
    if (!tex) return;
    for (auto& t : textures_)
        if (t == tex) return;
    textures_.push_back(tex);
}

// Must come before any push_vertex(). It extends the last command only if that one has triangles
// with the same texture; a text command in between forces a new one, which keeps the drawing
// order.
void CanvasItem::begin_triangles(const Texture* tex) {
    if (!cmds_.empty()) {
        CanvasCommand& last = cmds_.back();
        if (last.kind == CanvasCommand::Kind::Triangles && last.texture == tex) return;
    }
    CanvasCommand c;
    c.kind = CanvasCommand::Kind::Triangles;
    c.texture = tex;
    c.first = uint32_t(verts_.size());
    c.count = 0;
    cmds_.push_back(c);
}

// Counts the vertex on the last command, so that command must be the one begin_triangles() has
// just chosen.
void CanvasItem::push_vertex(Vec2 p, Vec2 uv, Color c) {
    verts_.push_back({draw_xf_identity_ ? p : draw_xf_.xform(p), uv, c});
    cmds_.back().count++;
}

// Takes the corners in order around the edge and splits the quad along a-c into the triangles abc
// and acd.
void CanvasItem::push_quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) {
    push_vertex(a, {}, col);
    push_vertex(b, {}, col);
    push_vertex(c, {}, col);
    push_vertex(a, {}, col);
    push_vertex(c, {}, col);
    push_vertex(d, {}, col);
}

void CanvasItem::push_segment(Vec2 a, Vec2 b, Color col, float width) {
    Vec2 dir = (b - a).normalized();
    // Coinciding ends give no direction. The x axis stands in, and the resulting quad has no area.
    if (dir.is_zero_approx()) dir = {1, 0};
    Vec2 n = Vec2{-dir.y, dir.x} * (std::max(width, 0.0f) * 0.5f);
    push_quad(a + n, b + n, b - n, a - n, col);
}

void CanvasItem::draw_line(Vec2 from, Vec2 to, Color color, float width) {
    begin_triangles(nullptr);
    push_segment(from, to, color, width);
}

void CanvasItem::draw_polyline(const std::vector<Vec2>& points, Color color, float width, bool closed) {
    if (points.size() < 2) return;
    begin_triangles(nullptr);
    for (size_t i = 0; i + 1 < points.size(); ++i) push_segment(points[i], points[i + 1], color, width);
    if (closed && points.size() > 2) push_segment(points.back(), points.front(), color, width);
    // Square joints: fill the gap on the outside of each bend.
    float h = width * 0.5f;
    // A width of 2 gives h = 1 and a 2 by 2 square on each bend, while a width of 1 gives h = 0.5
    // and no squares. An open line skips its two end points; a closed one has a bend at every
    // point.
    if (h > 0.6f) {
        size_t n = points.size();
        size_t first = closed ? 0 : 1, last = closed ? n : n - 1;
        for (size_t i = first; i < last; ++i) {
            Vec2 p = points[i % n];
            push_quad(p + Vec2{-h, -h}, p + Vec2{h, -h}, p + Vec2{h, h}, p + Vec2{-h, h}, color);
        }
    }
}

void CanvasItem::draw_arc(Vec2 center, float radius, float start_angle, float end_angle, int point_count,
                          Color color, float width) {
    // The count includes both ends, so n points make n - 1 pieces. Three points from 0 to pi lie
    // at 0, pi/2 and pi.
    if (point_count < 2) return;
    begin_triangles(nullptr);
    Vec2 prev = center + Vec2::from_angle(start_angle) * radius;
    for (int i = 1; i < point_count; ++i) {
        float a = start_angle + (end_angle - start_angle) * float(i) / float(point_count - 1);
        Vec2 p = center + Vec2::from_angle(a) * radius;
        // Each piece is a ring segment so neighbouring pieces meet without gaps.
        Vec2 d0 = (prev - center).normalized(), d1 = (p - center).normalized();
        float h = width * 0.5f;
        push_quad(center + d0 * (radius - h), center + d0 * (radius + h), center + d1 * (radius + h),
                  center + d1 * (radius - h), color);
        prev = p;
    }
}

void CanvasItem::draw_circle(Vec2 center, float radius, Color color, bool filled, float width) {
    if (radius <= 0.0f) return;
    // A radius of 12 gives ceil(19.2) + 8 = 28 segments. A radius of 1 would give 10 and is raised
    // to 12; from a radius of 55 the limit of 96 holds.
    int seg = circle_segments(radius);
    if (!filled) {
        // One point more than there are segments, because the arc's last point has to fall on its
        // first to close the ring.
        draw_arc(center, radius, 0.0f, 2.0f * kPi, seg + 1, color, width);
        return;
    }
    begin_triangles(nullptr);
    Vec2 prev = center + Vec2{radius, 0};
    for (int i = 1; i <= seg; ++i) {
        Vec2 p = center + Vec2::from_angle(2.0f * kPi * float(i) / float(seg)) * radius;
        push_vertex(center, {}, color);
        push_vertex(prev, {}, color);
        push_vertex(p, {}, color);
        prev = p;
    }
}

void CanvasItem::draw_rect(Rect2 r, Color color, bool filled, float width) {
    begin_triangles(nullptr);
    Vec2 a = r.position, b = r.position + Vec2{r.size.x, 0}, c = r.end(), d = r.position + Vec2{0, r.size.y};
    if (filled) {
        push_quad(a, b, c, d, color);
        return;
    }
    // Outline drawn inside the rectangle's edges.
    float w = std::min({width, std::fabs(r.size.x) * 0.5f, std::fabs(r.size.y) * 0.5f});
    // The strip width is at most half of either side: a 10 by 4 rectangle with width 3 gets w = 2,
    // so the top and bottom strips just meet. A rectangle without area has no outline.
    if (w <= 0.0f) return;
    push_quad(a, b, b + Vec2{0, w}, a + Vec2{0, w}, color);
    push_quad(d + Vec2{0, -w}, c + Vec2{0, -w}, c, d, color);
    // The side strips run only between the top and bottom ones, so no corner is covered twice,
    // which would show with a translucent colour.
    push_quad(a + Vec2{0, w}, a + Vec2{w, w}, d + Vec2{w, -w}, d + Vec2{0, -w}, color);
    push_quad(b + Vec2{-w, w}, b + Vec2{0, w}, c + Vec2{0, -w}, c + Vec2{-w, -w}, color);
}

namespace {
// Ear clipping of a simple polygon into index triples (in `out`).
void triangulate(const std::vector<Vec2>& pts, std::vector<uint32_t>& out) {
    size_t n = pts.size();
    out.clear();
    if (n < 3) return;
    std::vector<uint32_t> idx(n);
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += pts[i].cross(pts[(i + 1) % n]);
    // The sum is twice the signed area. A negative one means the opposite winding, so the indices
    // are reversed and convex corners have a positive cross product below. The square (0,0),
    // (0,1), (1,1), (1,0) sums to -2 and becomes 3, 2, 1, 0.
    for (size_t i = 0; i < n; ++i) idx[i] = uint32_t(area >= 0 ? i : n - 1 - i);
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        float d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
        // A point exactly on an edge counts as inside and so blocks the ear.
        return d1 >= 0 && d2 >= 0 && d3 >= 0;
    };
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if ((b - a).cross(c - b) <= 0) continue;  // reflex or flat corner
            bool ear = true;
            for (uint32_t j : idx)
                if (j != ia && j != ib && j != ic && inside(pts[j], a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate: fan out what is left
    }
    // This also emits the regular last triangle: with three indices left the loop runs once. A
    // polygon of n points gives n - 2 triangles in total.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
}
}  // namespace

void CanvasItem::draw_colored_polygon(const std::vector<Vec2>& points, Color color) {
    draw_polygon(points, {color});
}

void CanvasItem::draw_polygon(const std::vector<Vec2>& points, const std::vector<Color>& colors) {
    if (points.size() < 3 || colors.empty()) return;
    // Kept between calls to reuse its memory, one per thread; triangulate() empties it first.
    static thread_local std::vector<uint32_t> tris;
    triangulate(points, tris);
    begin_triangles(nullptr);
    // Colours apply per point only if there is exactly one for each; otherwise the first colour
    // fills the whole polygon.
    for (uint32_t i : tris) push_vertex(points[i], {}, colors.size() == points.size() ? colors[i] : colors[0]);
}

void CanvasItem::draw_triangles(const std::vector<Vec2>& points, Color color, const TextureRef& tex,
                                const std::vector<Vec2>& uvs) {
    // Leftover points that do not make a full triangle are dropped: 8 points draw as 6.
    size_t n = points.size() - points.size() % 3;
    if (n == 0) return;
    // Without a usable texture, or with too few uvs, the triangles are still drawn, in plain
    // colour.
    bool textured = tex && tex->get_width() > 0 && uvs.size() >= n;
    if (textured) keep_texture(tex);
    begin_triangles(textured ? tex.get() : nullptr);
    for (size_t i = 0; i < n; ++i) push_vertex(points[i], textured ? uvs[i] : Vec2{}, color);
}

void CanvasItem::draw_texture(const TextureRef& tex, Vec2 pos, Color mod) {
    if (!tex) return;
    draw_texture_rect(tex, Rect2(pos, tex->get_size()), mod);
}

void CanvasItem::draw_texture_rect(const TextureRef& tex, Rect2 rect, Color mod) {
    if (!tex) return;
    draw_texture_rect_region(tex, rect, Rect2({}, tex->get_size()), mod);
}

void CanvasItem::draw_texture_rect_region(const TextureRef& tex, Rect2 rect, Rect2 src, Color mod) {
    if (!tex || tex->get_width() <= 0 || tex->get_height() <= 0) return;
    keep_texture(tex);
    begin_triangles(tex.get());
    float iw = 1.0f / float(tex->get_width()), ih = 1.0f / float(tex->get_height());
    // Source pixels become fractions of the texture: in a 64 pixel wide texture, a region at x 16
    // with width 16 spans u 0.25 to 0.5.
    Vec2 u0{src.position.x * iw, src.position.y * ih}, u1{src.end().x * iw, src.end().y * ih};
    // With x 10 and width -4, end().x is 6, so the quad covers 6 to 10 with u0 and u1 exchanged.
    // The position is then the right edge.
    Vec2 p0 = rect.position, p1 = rect.end();
    // A negative size mirrors: the corners swap, the texture follows.
    if (rect.size.x < 0) std::swap(u0.x, u1.x), p0.x = rect.end().x, p1.x = rect.position.x;
    if (rect.size.y < 0) std::swap(u0.y, u1.y), p0.y = rect.end().y, p1.y = rect.position.y;
    push_vertex(p0, u0, mod);
    push_vertex({p1.x, p0.y}, {u1.x, u0.y}, mod);
    push_vertex(p1, u1, mod);
    push_vertex(p0, u0, mod);
    push_vertex(p1, u1, mod);
    push_vertex({p0.x, p1.y}, {u0.x, u1.y}, mod);
}

void CanvasItem::draw_string(Vec2 pos, std::string_view text, int size, Color color, bool bold) {
    if (text.empty()) return;
    CanvasCommand c;
    c.kind = CanvasCommand::Kind::Text;
    // Commands refer to their text by offset and length, because appending may move the buffer.
    // The offset has to be taken before the append below.
    c.first = uint32_t(text_.size());
    c.count = uint32_t(text.size());
    c.font_size = size;
    c.bold = bold;
    c.text_pos = draw_xf_identity_ ? pos : draw_xf_.xform(pos);
    c.text_color = color;
    text_.append(text);
    cmds_.push_back(c);
}

void CanvasItem::draw_set_transform(Vec2 pos, float rot, Vec2 scale) {
    draw_xf_ = Transform2D::from_parts(pos, rot, scale);
    // Lets push_vertex() and draw_string() skip the multiplication. The comparison is exact, so a
    // nearly neutral transform is still applied.
    draw_xf_identity_ = pos == Vec2{} && rot == 0.0f && scale == Vec2{1, 1};
}

}  // namespace eng
