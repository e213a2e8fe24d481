#pragma once
// The base of everything that draws: 2D nodes and interface controls.
//
// - Visibility: a hidden item hides its subtree; is_visible_in_tree() also looks at ancestors.
// - Tint: `modulate` multiplies the item and its subtree, `self_modulate` the item's own drawing
//   only. Channels above 1 brighten (an extra additive pass); alpha 0 hides.
// - Order: `z_index` relative to the parent item (or absolute when `z_as_relative` is false);
//   equal z keeps tree order, so children draw over their parent.
// - Drawing: override _draw() and call the draw_* functions there. What it draws is kept and
//   shown every frame until queue_redraw() asks for _draw() to run again (before the next frame).
//   Coordinates are the item's own; sizes and widths are logical pixels scaled with the item.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/math/Rect2.h"
#include "engine/math/Transform2D.h"
#include "engine/render/Texture.h"

namespace eng {

class CanvasLayer;

inline constexpr int kZMin = -4096;
inline constexpr int kZMax = 4096;

// One recorded vertex of an item's drawing, in the item's coordinates.
struct CanvasVertex {
    Vec2 pos;
    Vec2 uv;  // normalised texture coordinates (unused without texture)
    Color color;
};

// One recorded drawing command: a run of triangles, or a line of text.
struct CanvasCommand {
    enum class Kind : uint8_t { Triangles, Text };
    Kind kind = Kind::Triangles;
    bool bold = false;
    int font_size = 8;
    const Texture* texture = nullptr;  // kept alive by the item
    uint32_t first = 0;                // first vertex, or first byte of the text
    uint32_t count = 0;                // vertex count, or text length in bytes
    Vec2 text_pos;                     // top-left of the text's line box
    Color text_color;
};

class CanvasItem : public Node {
public:
    CanvasItem() = default;
    explicit CanvasItem(std::string name) : Node(std::move(name)) {}
    ~CanvasItem() override;

    // --- visibility ---
    bool is_visible() const { return visible_; }
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself and every canvas item / canvas layer above it.
    bool is_visible_in_tree() const;
    Signal<> visibility_changed;

    // --- tint and order ---
    Color modulate{1, 1, 1, 1};
    Color self_modulate{1, 1, 1, 1};
    int z_index = 0;
    bool z_as_relative = true;
    // The z this item is drawn at (relative values summed over canvas-item ancestors).
    int get_effective_z_index() const;
    // The product of the modulates of this item and its canvas-item ancestors.
    Color get_global_modulate() const;

    // Hit-flash switch: while "active" is true the item's textures are drawn as a solid
    // silhouette of "flash_color" (white by default). Other names are ignored.
    void set_shader_parameter(std::string_view name, bool value);
    void set_shader_parameter(std::string_view name, Color value);
    bool is_flash_active() const { return flash_active_; }
    Color flash_color() const { return flash_color_; }

    // --- clipping ---
    // While on, the item's children (not the item itself) draw only inside get_clip_rect(),
    // taken in the item's coordinates (its bounding box on screen when rotated).
    bool clip_children = false;
    Rect2 clip_rect;
    virtual Rect2 get_clip_rect() const { return clip_rect; }

    // --- transforms ---
    // The item's transform relative to its parent item (2D nodes and controls answer it).
    virtual Transform2D get_item_transform() const { return {}; }
    // The same as drawn `fraction` of a tick past the last one (see StepInfo::draw_fraction):
    // 2D nodes moved by the tick are drawn between their states before and after it.
    virtual Transform2D get_draw_transform(float fraction) const { return get_item_transform(); }
    // A rectangle in the item's own coordinates that clips the item itself and its subtree
    // (interface controls that clip their contents answer it); false for no clipping.
    virtual bool get_contents_clip(Rect2& out) const { return false; }
    // Relative to the canvas it is drawn on: the world, or its canvas layer.
    Transform2D get_canvas_item_transform() const;
    // The canvas layer this item draws on; null for the world.
    CanvasLayer* get_canvas_layer() const;

    // --- drawing ---
    void queue_redraw();
    bool is_redraw_queued() const { return redraw_; }
    virtual void _draw() {}

    void draw_line(Vec2 from, Vec2 to, Color color, float width = 1.0f);
    // Consecutive points joined; `closed` joins the last to the first.
    void draw_polyline(const std::vector<Vec2>& points, Color color, float width = 1.0f, bool closed = false);
    // Angles in radians, clockwise on screen (y down) from +x; `point_count` points on the arc.
    void draw_arc(Vec2 center, float radius, float start_angle, float end_angle, int point_count, Color color,
                  float width = 1.0f);
    // Filled disc, or an outline of `width` when `filled` is false.
    void draw_circle(Vec2 center, float radius, Color color, bool filled = true, float width = 1.0f);
    void draw_rect(Rect2 rect, Color color, bool filled = true, float width = 1.0f);
    // A simple (non self-intersecting) polygon, filled with one colour.
    void draw_colored_polygon(const std::vector<Vec2>& points, Color color);
    // Per-vertex colours (one colour for all when `colors` has a single entry).
    void draw_polygon(const std::vector<Vec2>& points, const std::vector<Color>& colors);
    // Raw triangles: every three points make one. With a texture, `uvs` (normalised, one per
    // point) map it; without one the triangles are filled with `color`.
    void draw_triangles(const std::vector<Vec2>& points, Color color, const TextureRef& tex = nullptr,
                        const std::vector<Vec2>& uvs = {});
    void draw_texture(const TextureRef& tex, Vec2 pos, Color modulate = {1, 1, 1, 1});
    void draw_texture_rect(const TextureRef& tex, Rect2 rect, Color modulate = {1, 1, 1, 1});
    // `src` in texel coordinates; a negative destination size mirrors.
    void draw_texture_rect_region(const TextureRef& tex, Rect2 rect, Rect2 src, Color modulate = {1, 1, 1, 1});
    // Text with its line box's top-left at `pos`; line breaks start new lines.
    void draw_string(Vec2 pos, std::string_view text, int size, Color color, bool bold = false);
    // Applies to the draw_* calls that follow in this _draw().
    void draw_set_transform(Vec2 pos, float rotation = 0.0f, Vec2 scale = {1, 1});

    // Recorded drawing (read by the canvas).
    const std::vector<CanvasCommand>& commands() const { return cmds_; }
    const std::vector<CanvasVertex>& vertices() const { return verts_; }
    const std::string& text_bytes() const { return text_; }
    // Runs _draw() now if a redraw is queued.
    void update_drawing();

private:
    void begin_triangles(const Texture* tex);
    void push_vertex(Vec2 p, Vec2 uv, Color c);
    void push_quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col);
    void push_segment(Vec2 a, Vec2 b, Color col, float width);
    void keep_texture(const TextureRef& tex);

    bool visible_ = true;
    bool redraw_ = true;
    bool flash_active_ = false;
    Color flash_color_{1, 1, 1, 1};
    Transform2D draw_xf_;
    bool draw_xf_identity_ = true;
    std::vector<CanvasCommand> cmds_;
    std::vector<CanvasVertex> verts_;
    std::string text_;
    std::vector<TextureRef> textures_;
};

}  // namespace eng
