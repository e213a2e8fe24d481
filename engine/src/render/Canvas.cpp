/*
 * Turns a scene tree into a flat draw list. visit() walks the nodes and collects items, lights and
 * slots, one slot for the world and one for each visible layer; finish() sorts them and emits
 * vertices, text and draw operations. Cached groups are recorded by a second Canvas during the
 * walk and then drawn as one picture. The lists are members reused between builds, so a build has
 * to finish before the same Canvas starts another.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/render/CachedGroup2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CanvasItem.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/CanvasModulate.h"
#include "engine/render/Font.h"
#include "engine/render/PointLight2D.h"

namespace eng {

namespace {
// Clamps first, so values outside 0..1 cannot wrap around in the byte; 0.5 becomes 128.
uint8_t ch8(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
constexpr Color kWhite{1, 1, 1, 1};

// Whether an item under `n` has asked to draw again since it last drew.
bool subtree_redraws(const Node* n) {
    for (const auto& c : n->children()) {
        if (auto* ci = dynamic_cast<const CanvasItem*>(c.get()); ci && ci->is_redraw_queued()) return true;
        if (subtree_redraws(c.get())) return true;
    }
    return false;
}
}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

// Without a current camera this is the identity, so world and logical screen coordinates are the
// same.
Transform2D Canvas::world_view(const SceneTree* tree, float fraction) {
    if (Camera2D* cam = Camera2D::current(tree)) return cam->get_view_transform(fraction);
    return {};
}

Vec2 Canvas::screen_to_world(const SceneTree* tree, Vec2 logical) {
    return world_view(tree).affine_inverse().xform(logical);
}

Vec2 Canvas::world_to_screen(const SceneTree* tree, Vec2 world) { return world_view(tree).xform(world); }

// Adds a clip in device pixels and returns its index. It is already cut to the enclosing clip, or
// to the picture when there is none, so an operation needs just one index.
int Canvas::push_clip(const Ctx& ctx, const Rect2& local, DrawList& out) {
    Transform2D m = slots_[size_t(ctx.slot)].view * ctx.xf;
    Rect2 r = m.xform_rect(local);
    // Both corners are rounded, not the size: a span from 0.4 to 1.6 becomes 0 to 2. Clips that
    // share an edge therefore still meet without a gap.
    r = Rect2(r.position.round(), r.end().round() - r.position.round());
    Rect2 outer = ctx.clip >= 0 ? out.clips[size_t(ctx.clip)] : out.picture;
    out.clips.push_back(r.intersection(outer));
    return int(out.clips.size()) - 1;
}

// Collects one node and its subtree. ctx is passed by value: what a node changes reaches its
// descendants but not its siblings. An early return drops the whole subtree, including any layers
// inside it.
void Canvas::visit(Node* n, Ctx ctx) {
    if (n->get_process_mode() == ProcessMode::Disabled) return;
    if (auto* layer = dynamic_cast<CanvasLayer*>(n)) {
        // Layers are left out of a group's picture, which has a single slot.
        if (!layer->is_visible() || recording_) return;
        Slot s;
        s.layer = layer->layer;
        s.order = uint32_t(slots_.size());
        s.view = view_.logical_to_device_transform() * layer->get_transform();
        slots_.push_back(s);
        // A layer starts afresh: transform, colour, z and clip of its ancestors do not reach its
        // contents.
        ctx = {int(slots_.size()) - 1, Transform2D{}, kWhite, 0, -1};
    } else if (auto* ci = dynamic_cast<CanvasItem*>(n)) {
        if (!ci->is_visible()) return;
        ctx.mod = ctx.mod * ci->modulate;
        if (ctx.mod.a <= 0.0f) return;  // the whole subtree is transparent
        const Transform2D parent_xf = ctx.xf;
        ctx.xf = ctx.xf * ci->get_draw_transform(fraction_);
        // A relative z adds to the parent's, so 2 under 5 gives 7; the clamp keeps deep nesting
        // within the limits.
        ctx.z = std::clamp(ci->z_as_relative ? ctx.z + ci->z_index : ci->z_index, kZMin, kZMax);
        auto* group = dynamic_cast<CachedGroup2D*>(ci);
        if (recording_) {
            // A group's picture holds its own drawing only.
        } else if (auto* dark = dynamic_cast<CanvasModulate*>(ci)) {
            slots_[size_t(ctx.slot)].dark = true;
            slots_[size_t(ctx.slot)].darkness = dark->color;
        } else if (auto* light = dynamic_cast<PointLight2D*>(ci)) {
            if (light->enabled) lights_.push_back({light, ctx.xf, ctx.slot});
        }
        Rect2 contents;
        if (ci->get_contents_clip(contents)) {
            // This clip holds for the item's own drawing too, while clip_children further down is
            // applied after the item is stored and so affects just its children.
            ctx.clip = push_clip(ctx, contents, *out_);
            if (!out_->clips[size_t(ctx.clip)].has_area()) return;  // clipped away entirely
        }
        // A cached group shows its picture in place of its subtree, or draws the subtree itself.
        const bool cached = group && show_cached(*group, slots_[size_t(ctx.slot)].view * parent_xf);
        if (!group || cached) {
            ci->update_drawing();
            if (!ci->commands().empty())
                items_.push_back({ci, ctx.xf, ctx.mod * ci->self_modulate, ctx.z, order_++, ctx.slot, ctx.clip});
        }
        if (cached) return;
        if (group) {  // drawn directly, it shows what its picture would: only its area
            ctx.clip = push_clip(ctx, group->area(), *out_);
            if (!out_->clips[size_t(ctx.clip)].has_area()) return;
        }
        if (ci->clip_children) ctx.clip = push_clip(ctx, ci->get_clip_rect(), *out_);
    } else {
        // A plain node breaks the chain: canvas items below it start from the slot's origin with
        // no inherited colour, z or clip. The slot itself stays.
        ctx.xf = Transform2D{};
        ctx.mod = kWhite;
        ctx.z = 0;
        ctx.clip = -1;
    }
    for (auto& c : n->children()) visit(c.get(), ctx);
}

// Extends the last operation when the new one continues its vertices with the same state: 6
// vertices from 0 followed by 6 from 6 become 12 from 0. Only the last operation is considered, so
// drawing order is kept.
void Canvas::push_op(DrawList& out, const DrawOp& op) {
    if (!out.ops.empty()) {
        DrawOp& last = out.ops.back();
        bool geometry = op.kind == DrawOp::Kind::Geometry || op.kind == DrawOp::Kind::Light;
        if (geometry && last.kind == op.kind && last.texture == op.texture && last.blend == op.blend &&
            last.flash == op.flash && last.clip == op.clip && last.first + last.count == op.first) {
            last.count += op.count;
            return;
        }
    }
    out.ops.push_back(op);
}

void Canvas::emit_item(const Item& it, DrawList& out) {
    if (it.mod.a <= 0.0f) return;
    Transform2D m = slots_[size_t(it.slot)].view * it.xf;
    // Whole device pixels for the item's origin keep pixel art on the pixel grid.
    m.origin = {std::round(m.origin.x), std::round(m.origin.y)};
    const auto& verts = it.item->vertices();
    bool flash = it.item->is_flash_active();
    Color flash_color = it.item->flash_color();
    for (const CanvasCommand& cmd : it.item->commands()) {
        if (cmd.kind == CanvasCommand::Kind::Text) {
            DrawOp op;
            op.kind = DrawOp::Kind::Text;
            op.clip = it.clip;
            // Text is copied into one shared string and found by offset, which stays valid when
            // the string grows.
            op.first = uint32_t(out.text.size());
            op.count = cmd.count;
            out.text.append(it.item->text_bytes(), cmd.first, cmd.count);
            op.pos = m.xform(cmd.text_pos);
            if (m.x.x < 0.0f || m.y.y < 0.0f) {
                // A mirrored item (x or y scale below 0) keeps its text's mirrored place, but the
                // glyphs read normally: they start at the top-left of where the line's box lands.
                Vec2 size = Font::measure(std::string_view(out.text).substr(op.first, op.count), cmd.font_size, cmd.bold);
                op.pos = m.xform_rect(Rect2(cmd.text_pos, size)).position;
            }
            op.font_size = cmd.font_size;
            op.bold = cmd.bold;
            op.pixel_scale = m.x.length();
            Color c = cmd.text_color * it.mod;
            // Text is capped at 1 here, as the second additive pass below is for geometry only.
            op.color = Color(std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), std::min(c.a, 1.0f));
            out.ops.push_back(op);
            continue;
        }
        // Flash replaces the vertex colour but keeps its alpha as a factor, so faded parts stay
        // faded. Commands without a texture keep their colours.
        bool textured_flash = flash && cmd.texture;
        bool brighten = false;
        uint32_t first = uint32_t(out.vertices.size());
        for (uint32_t i = cmd.first; i < cmd.first + cmd.count; ++i) {
            const CanvasVertex& v = verts[i];
            Color c = (textured_flash ? flash_color.with_alpha(flash_color.a * v.color.a) : v.color) * it.mod;
            brighten |= c.r > 1.0f || c.g > 1.0f || c.b > 1.0f;
            out.vertices.push_back({m.xform(v.pos), v.uv, ch8(c.r), ch8(c.g), ch8(c.b), ch8(c.a)});
        }
        DrawOp op;
        op.kind = DrawOp::Kind::Geometry;
        op.clip = it.clip;
        op.texture = cmd.texture;
        op.flash = textured_flash;
        op.first = first;
        op.count = cmd.count;
        push_op(out, op);
        if (!brighten) continue;
        // Channels above 1: the same triangles once more, added with the excess.
        uint32_t second = uint32_t(out.vertices.size());
        for (uint32_t i = 0; i < cmd.count; ++i) {
            const CanvasVertex& v = verts[cmd.first + i];
            Color c = (textured_flash ? flash_color.with_alpha(flash_color.a * v.color.a) : v.color) * it.mod;
            // A copy, not a reference, because the push_back below may move the vertex storage.
            DrawVertex dv = out.vertices[first + i];
            // A red of 1.5 was written as 255 in the first pass and adds 0.5, stored as 128, here.
            // Channels at or below 1 clamp to 0 and add nothing.
            dv.r = ch8(c.r - 1.0f);
            dv.g = ch8(c.g - 1.0f);
            dv.b = ch8(c.b - 1.0f);
            out.vertices.push_back(dv);
        }
        // The different blend mode also keeps push_op() from merging this pass into the one before
        // it.
        op.blend = BlendMode::Add;
        op.first = second;
        push_op(out, op);
    }
}

// Emits the lights of one slot as textured squares centred on each light's offset. finish() calls
// it after the slot's items and before the next slot, so lights affect what their own layer has
// drawn.
void Canvas::emit_lights(int slot, DrawList& out) {
    const Slot& s = slots_[size_t(slot)];
    // Under darkness the lights fill the buffer that multiplies the layer; without it each light
    // adds its glow straight over what the layer drew, capped at white.
    const bool dark = s.dark;
    if (dark) {
        DrawOp begin;
        begin.kind = DrawOp::Kind::LightsBegin;
        begin.color = s.darkness;
        out.ops.push_back(begin);
    }
    for (const Light& l : lights_) {
        if (l.slot != slot) continue;
        const PointLight2D& pl = *l.light;
        Transform2D m = s.view * l.xf;
        const TextureRef& tex = pl.light_texture();
        float r = std::max(0.0f, pl.range);
        Vec2 o = pl.offset;
        Vec2 corners[4] = {m.xform(o + Vec2{-r, -r}), m.xform(o + Vec2{r, -r}), m.xform(o + Vec2{r, r}),
                           m.xform(o + Vec2{-r, r})};
        Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        float energy = std::max(0.0f, pl.energy);
        // A byte channel cannot hold more than 1, so strong lights are split: energy 2.5 gives 3
        // passes at 2.5 / 3, about 0.83 each. The max keeps one pass at energy 0 and avoids
        // dividing by zero.
        int passes = std::max(1, int(std::ceil(energy)));
        Color c = pl.color * (energy / float(passes));
        for (int p = 0; p < passes; ++p) {
            uint32_t first = uint32_t(out.vertices.size());
            // Two triangles over the corners, 0-1-2 and 0-2-3.
            for (int k : {0, 1, 2, 0, 2, 3})
                out.vertices.push_back({corners[k], uvs[k], ch8(c.r), ch8(c.g), ch8(c.b), ch8(pl.color.a)});
            DrawOp op;
            op.kind = dark ? DrawOp::Kind::Light : DrawOp::Kind::Geometry;
            op.blend = BlendMode::Add;
            op.texture = tex.get();
            op.first = first;
            op.count = 6;
            push_op(out, op);
        }
    }
    if (dark) {
        DrawOp end;
        end.kind = DrawOp::Kind::LightsEnd;
        out.ops.push_back(end);
    }
}

// Returns whether the group can be shown as its picture, recording a new one when needed. False
// means that visit() draws the subtree directly, as happens without a recorder, with an empty
// area, or for a group inside another group's recording.
bool Canvas::show_cached(CachedGroup2D& group, const Transform2D& parent_device) {
    if (recording_ || !recorder_ || recorder_ == refused_) return false;
    // The picture's pixels follow the scale the node's parent is drawn at; the node's own scale
    // stretches the picture like a sprite's.
    Vec2 scale{parent_device.x.length(), parent_device.y.length()};
    Rect2 area = group.area();
    // An area of 100 x 50 under a parent scale of 1.5 gives 150 x 75 pixels.
    Vec2i pixels{int(std::lround(std::fabs(area.size.x) * scale.x)), int(std::lround(std::fabs(area.size.y) * scale.y))};
    if (pixels.x <= 0 || pixels.y <= 0) return false;
    if (group.holds(pixels) && !subtree_redraws(&group)) return true;
    // A separate Canvas is needed because this one is in the middle of its walk, and recording
    // would clear its items and slots. It is kept and reused by later groups.
    if (!group_canvas_) {
        group_canvas_ = std::make_unique<Canvas>();
        group_canvas_->recording_ = true;
    }
    group_canvas_->record_group(group, scale, pixels, fraction_, group_list_);
    Image picture = recorder_->record(group_list_);
    if (picture.size() != pixels) {
        log_warning("The renderer could not record a cached group of %d x %d pixels; its nodes are drawn directly",
                    pixels.x, pixels.y);
        // Remembering the renderer that failed stops a new attempt, and a new warning, on each
        // later frame.
        refused_ = recorder_;
        return false;
    }
    group.store(std::move(picture), pixels);
    return true;
}

void Canvas::record_group(CachedGroup2D& group, Vec2 scale, Vec2i pixels, float fraction, DrawList& out) {
    out.clear();
    out.output_size = pixels;
    out.picture = Rect2(0, 0, float(pixels.x), float(pixels.y));
    out.clear_color = colors::transparent;
    items_.clear();
    slots_.clear();
    lights_.clear();
    order_ = 0;
    fraction_ = fraction;
    Rect2 area = group.area();
    Slot s;
    s.layer = 0;
    s.order = 0;
    // Maps the area's corner to pixel 0, 0: with scale 2 and a position of 10, 20 the origin is
    // -20, -40.
    s.view = Transform2D({scale.x, 0}, {0, scale.y}, {-area.position.x * scale.x, -area.position.y * scale.y});
    slots_.push_back(s);
    out_ = &out;
    // Starts at the children: the group's own transform and colour are applied when its picture is
    // drawn, and would count twice if they were recorded too.
    for (auto& c : group.children()) visit(c.get(), {0, Transform2D{}, kWhite, 0, -1});
    finish(out);
}

void Canvas::build(const SceneTree& tree, Vec2i output, DrawList& out, Renderer* recorder) {
    view_ = ViewMapping::fit(output);
    out.clear();
    out.output_size = output;
    out.picture = view_.picture_rect();
    out.clear_color = background;
    items_.clear();
    slots_.clear();
    lights_.clear();
    order_ = 0;
    fraction_ = float(tree.step_info().draw_fraction);
    recorder_ = recorder;

    Slot world;
    world.layer = 0;
    world.order = 0;
    world.view = view_.logical_to_device_transform() * world_view(&tree, fraction_);
    // The world has to be slot 0, because the walk below starts with that index.
    slots_.push_back(world);
    out_ = &out;
    if (Node* root = tree.root()) visit(root, {0, Transform2D{}, kWhite, 0, -1});
    // Cleared after the walk so the pointer is not kept beyond this build; show_cached() needs it
    // only while visiting.
    recorder_ = nullptr;
    finish(out);
}

// Sorts what the walk collected and writes it out slot by slot. build() and record_group() both
// end here.
void Canvas::finish(DrawList& out) {
    // Layers by number, then tree order.
    slot_by_rank_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) slot_by_rank_[i] = int(i);
    std::sort(slot_by_rank_.begin(), slot_by_rank_.end(), [&](int a, int b) {
        const Slot &sa = slots_[size_t(a)], &sb = slots_[size_t(b)];
        return sa.layer != sb.layer ? sa.layer < sb.layer : sa.order < sb.order;
    });
    slot_rank_.resize(slots_.size());
    // The inverse table, from slot to rank. With layers 0, 5 and -1 in slots 0, 1 and 2,
    // slot_by_rank_ is 2, 0, 1 and slot_rank_ is 1, 2, 0.
    for (size_t r = 0; r < slot_by_rank_.size(); ++r) slot_rank_[size_t(slot_by_rank_[r])] = int(r);

    // Orders are unique, so this sort is stable in effect (and needs no extra buffer).
    std::sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) {
        int ra = slot_rank_[size_t(a.slot)], rb = slot_rank_[size_t(b.slot)];
        if (ra != rb) return ra < rb;
        if (a.z != b.z) return a.z < b.z;
        return a.order < b.order;
    });

    size_t i = 0;
    for (int slot : slot_by_rank_) {
        // The items are sorted by the same ranks, so one index runs through them all. A slot
        // without items still gets its lights.
        for (; i < items_.size() && items_[i].slot == slot; ++i) emit_item(items_[i], out);
        emit_lights(slot, out);
    }
}

void Canvas::render(const SceneTree& tree, Renderer& renderer) {
    // The renderer serves as recorder as well, so cached groups are recorded during the build,
    // before the list itself is rendered.
    build(tree, renderer.output_size(), list_, &renderer);
    renderer.render(list_);
}

}  // namespace eng
