/*
 * Keeps each control's rectangle up to date from anchors, offsets and minimum sizes, and links
 * controls to the Gui for hover and focus. Changes only mark dirty flags: queue_layout marks the
 * control and its ancestors, and the next read of a position or size calls ensure_layout, which
 * runs the layout from the topmost control. The pass places each control through set_layout_rect
 * and goes down into children whose layout is dirty. Minimum sizes are cached under their own
 * flag, and a new font back end invalidates all of them.
 */
#include "engine/ui/Control.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/SceneTree.h"
#include "engine/os/View.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/Font.h"
#include "engine/ui/Gui.h"

namespace eng {

namespace {
// Every live control, so that a change of font back end can reach them all.
std::unordered_set<Control*>& all_controls() {
    // Built on first use, so it is ready even for a control constructed during static
    // initialisation.
    static std::unordered_set<Control*> s;
    return s;
}
// The back end that the cached sizes belong to, null until a check sees one.
FontBackend* g_measured_with = nullptr;
}  // namespace

Control::Control() {
    init();
}
Control::Control(std::string name) : CanvasItem(std::move(name)) {
    init();
}
Control::~Control() {
    all_controls().erase(this);
}

void Control::check_font_backend() {
    FontBackend* now = Font::backend();
    if (now == g_measured_with) return;
    // Stored before the loop, so a hook that reads a size does not start the sweep again.
    g_measured_with = now;
    // Each control is marked directly, so no walk up to the ancestors is needed. _on_font_changed
    // must not create or destroy controls, as that would change the set during the loop.
    for (Control* c : all_controls()) {
        c->_on_font_changed();
        c->min_dirty_ = true;
        c->layout_dirty_ = true;
        c->queue_redraw();
    }
}

void Control::init() {
    set_control();
    all_controls().insert(this);
    // The interface pass is installed on the tree when the first control enters it.
    tree_entered.connect([this] {
        Gui::of(get_tree());
        queue_layout();
    });
    tree_exiting.connect([this] {
        if (Gui* g = Gui::find(get_tree())) g->forget(this);
    });
    visibility_changed.connect([this] {
        // Containers skip hidden children, so showing or hiding one can move its siblings.
        if (Control* p = parent_control()) p->queue_layout();
        queue_layout();
        if (!is_visible())
            if (Gui* g = Gui::find(get_tree())) g->forget(this);
    });
}

Control* Control::parent_control() const {
    return as_control(get_parent());
}

// The space that the anchors refer to, with its origin at 0,0 as positions are relative to the
// parent. Without a parent control it is the whole logical screen.
Rect2 Control::parent_rect() const {
    if (Control* p = parent_control()) return {{}, p->size_};
    return {0, 0, float(kLogicalWidth), float(kLogicalHeight)};
}

// --- anchors and offsets ---

void Control::set_anchor(Side side, float a) {
    if (anchor_[side] == a) return;
    anchor_[side] = a;
    queue_layout();
}

void Control::set_offset(Side side, float o) {
    if (offset_[side] == o) return;
    offset_[side] = o;
    queue_layout();
}

void Control::set_offsets(float l, float t, float r, float b) {
    offset_[0] = l, offset_[1] = t, offset_[2] = r, offset_[3] = b;
    queue_layout();
}

void Control::set_anchors(float l, float t, float r, float b) {
    anchor_[0] = l, anchor_[1] = t, anchor_[2] = r, anchor_[3] = b;
    queue_layout();
}

namespace {
// Writes anchors as left, top, right, bottom. Equal anchors on an axis tie the control to a point,
// while 0 and 1 stretch it over the parent. A value without a case gives the top left.
void preset_anchors(LayoutPreset p, float a[4]) {
    float l = 0, t = 0, r = 0, b = 0;
    switch (p) {
        case LayoutPreset::TopLeft:
            break;
        case LayoutPreset::TopRight:
            l = r = 1;
            break;
        case LayoutPreset::BottomLeft:
            t = b = 1;
            break;
        case LayoutPreset::BottomRight:
            l = r = t = b = 1;
            break;
        case LayoutPreset::CenterLeft:
            t = b = 0.5f;
            break;
        case LayoutPreset::CenterTop:
            l = r = 0.5f;
            break;
        case LayoutPreset::CenterRight:
            l = r = 1, t = b = 0.5f;
            break;
        case LayoutPreset::CenterBottom:
            l = r = 0.5f, t = b = 1;
            break;
        case LayoutPreset::Center:
            l = r = t = b = 0.5f;
            break;
        case LayoutPreset::LeftWide:
            b = 1;
            break;
        case LayoutPreset::TopWide:
            r = 1;
            break;
        case LayoutPreset::RightWide:
            l = r = 1, b = 1;
            break;
        case LayoutPreset::BottomWide:
            t = b = 1, r = 1;
            break;
        case LayoutPreset::VCenterWide:
            l = r = 0.5f, b = 1;
            break;
        case LayoutPreset::HCenterWide:
            t = b = 0.5f, r = 1;
            break;
        case LayoutPreset::FullRect:
            r = b = 1;
            break;
    }
    a[0] = l, a[1] = t, a[2] = r, a[3] = b;
}
}  // namespace

// Leaves the offsets alone, so they now count from the new anchors.
void Control::set_anchors_preset(LayoutPreset p) {
    preset_anchors(p, anchor_);
    queue_layout();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset p, float m) {
    // Read first, because this may run a layout, which must still use the old anchors. The size is
    // kept on axes that are not stretched.
    Vec2 size = get_size();
    preset_anchors(p, anchor_);
    auto axis = [&](int lo, int hi, float extent) {
        float a0 = anchor_[lo], a1 = anchor_[hi];
        if (a0 != a1) {  // stretched between two anchors
            offset_[lo] = m;
            offset_[hi] = -m;
        } else if (a0 == 0.0f) {
            offset_[lo] = m;
            offset_[hi] = m + extent;
        } else if (a0 == 1.0f) {
            offset_[lo] = -m - extent;
            offset_[hi] = -m;
        } else {
            // Centred, so the margin m is not used. An extent of 51 gives offsets -25 and 26,
            // which keeps whole pixels.
            offset_[lo] = -std::floor(extent / 2);
            offset_[hi] = offset_[lo] + extent;
        }
    };
    axis(SideLeft, SideRight, size.x);
    axis(SideTop, SideBottom, size.y);
    queue_layout();
}

// --- rectangle ---

Vec2 Control::get_position() const {
    ensure_layout();
    return pos_;
}

Vec2 Control::get_size() const {
    ensure_layout();
    return size_;
}

void Control::set_position(Vec2 p) {
    Vec2 cur = get_position();
    Vec2 d = p - cur;
    if (d == Vec2{}) return;
    // Moving all four offsets by the same amount keeps both the anchors and the size.
    offset_[0] += d.x, offset_[2] += d.x, offset_[1] += d.y, offset_[3] += d.y;
    pos_ = p;
    queue_layout();
}

void Control::set_size(Vec2 s) {
    ensure_layout();
    Rect2 pr = parent_rect();
    // Solves the layout formula for the far offset, so the near edge stays put. At x 10, width
    // 100, right anchor 1 and a parent 320 wide, the offset is 10 + 100 - 320 = -210.
    offset_[SideRight] = pos_.x + s.x - anchor_[SideRight] * pr.size.x;
    offset_[SideBottom] = pos_.y + s.y - anchor_[SideBottom] * pr.size.y;
    queue_layout();
}

Transform2D Control::get_screen_transform() const {
    Transform2D xf = get_canvas_item_transform();
    if (CanvasLayer* layer = get_canvas_layer()) {
        // Only the layer that the canvas chain ends on counts (the nearest one).
        return layer->get_transform() * xf;
    }
    return Canvas::world_view(get_tree()) * xf;
}

Rect2 Control::get_screen_rect() const {
    return get_screen_transform().xform_rect({{}, get_size()});
}

// Needs an invertible transform, so no scale along the way may be zero.
Vec2 Control::screen_to_local(Vec2 screen) const {
    return get_screen_transform().affine_inverse().xform(screen);
}

// --- minimum size ---

void Control::set_custom_minimum_size(Vec2 s) {
    if (custom_min_ == s) return;
    custom_min_ = s;
    queue_layout();
}

// Cached until queue_layout or a font change marks it dirty. Per axis, the larger of the content's
// need and the custom minimum counts.
Vec2 Control::get_combined_minimum_size() const {
    if (min_dirty_) {
        Vec2 own = _get_minimum_size();
        min_cache_ = {std::max(own.x, custom_min_.x), std::max(own.y, custom_min_.y)};
        min_dirty_ = false;
    }
    return min_cache_;
}

void Control::set_h_size_flags(int f) {
    if (h_flags_ == f) return;
    h_flags_ = f;
    queue_layout();
}

void Control::set_v_size_flags(int f) {
    if (v_flags_ == f) return;
    v_flags_ = f;
    queue_layout();
}

void Control::set_stretch_ratio(float r) {
    if (stretch_ratio_ == r) return;
    stretch_ratio_ = r;
    queue_layout();
}

// --- transform and clipping ---

void Control::set_pivot_offset(Vec2 p) {
    pivot_ = p;
}
// Scale, rotation and pivot act on the item transform only. The layout does not read them, so none
// is queued.
void Control::set_scale(Vec2 s) {
    scale_ = s;
}
void Control::set_rotation(float r) {
    rotation_ = r;
}

Transform2D Control::get_item_transform() const {
    ensure_layout();
    if (scale_ == Vec2{1, 1} && rotation_ == 0.0f) return Transform2D({1, 0}, {0, 1}, pos_);
    // Turns and scales about the pivot, which stays in place. With position 100, pivot 10 and
    // scale 2, local 10 stays at 110 and local 0 lands at 90.
    Transform2D about = Transform2D::from_parts(pos_ + pivot_, rotation_, scale_);
    return about * Transform2D({1, 0}, {0, 1}, -pivot_);
}

void Control::set_clip_contents(bool on) {
    clip_ = on;
    queue_redraw();
}

// Writes out only when it returns true.
bool Control::get_contents_clip(Rect2& out) const {
    if (!clip_) return false;
    out = {{}, get_size()};
    return true;
}

bool Control::has_point(Vec2 p) const {
    return Rect2({}, get_size()).has_point(p);
}

bool Control::is_hovered() const {
    Gui* g = Gui::find(get_tree());
    return g && g->hovered() == this;
}

// --- focus ---

void Control::set_focus_mode(FocusMode m) {
    focus_mode_ = m;
    // A control that can no longer take focus must not keep it.
    if (m == FocusMode::None) release_focus();
}

void Control::grab_focus() {
    if (focus_mode_ == FocusMode::None || !is_inside_tree()) return;
    if (Gui* g = Gui::of(get_tree())) g->set_focus(this);
}

void Control::release_focus() {
    Gui* g = Gui::find(get_tree());
    if (g && g->focus_owner() == this) g->set_focus(nullptr);
}

bool Control::has_focus() const {
    Gui* g = Gui::find(get_tree());
    return g && g->focus_owner() == this;
}

void Control::notify_mouse_entered() {
    _on_hover_changed();
    mouse_entered.emit();
}

void Control::notify_mouse_exited() {
    _on_hover_changed();
    mouse_exited.emit();
}

void Control::notify_focus(bool gained) {
    _on_focus_changed();
    if (gained)
        focus_entered.emit();
    else
        focus_exited.emit();
}

// --- layout ---

void Control::_on_children_changed() {
    queue_layout();
}

// Marks every ancestor, since a changed minimum size can alter their layout too. The walk stops at
// one with both flags set, which relies on the marks above it being in place already.
void Control::queue_layout() {
    min_dirty_ = true;
    layout_dirty_ = true;
    for (Control* p = parent_control(); p; p = p->parent_control()) {
        if (p->min_dirty_ && p->layout_dirty_) break;
        p->min_dirty_ = true;
        p->layout_dirty_ = true;
    }
}

void Control::ensure_layout() const {
    check_font_backend();
    const Control* root = this;
    while (Control* p = root->parent_control()) root = p;
    // Layout starts at the topmost control, because a parent's size must be known before its
    // children's. Reads made during a pass return the current values instead of starting a nested
    // one.
    if (root->layout_dirty_ && !root->in_layout_) const_cast<Control*>(root)->run_layout();
}

void Control::run_layout() {
    in_layout_ = true;
    // A second pass settles sizes that depend on widths (wrapped text); a few at most.
    // (A size change inside the pass marks the minimum size dirty again.)
    for (int pass = 0; pass < 4 && (layout_dirty_ || min_dirty_); ++pass) {
        layout_from_anchors();
        layout_subtree();
    }
    in_layout_ = false;
}

void Control::layout_from_anchors() {
    Rect2 pr = parent_rect();
    // Whole logical pixels keep text and borders on the pixel grid.
    Vec2 a{std::round(anchor_[0] * pr.size.x + offset_[0]), std::round(anchor_[1] * pr.size.y + offset_[1])};
    Vec2 b{std::round(anchor_[2] * pr.size.x + offset_[2]), std::round(anchor_[3] * pr.size.y + offset_[3])};
    // With a parent 320 wide, anchors 0.5 and offsets -25 and 25, the edges are 135 and 185. A
    // minimum of 60 leaves 10 extra, and growing both ways gives 130 to 190.
    Vec2 min = get_combined_minimum_size();
    Vec2 size{std::max(b.x - a.x, min.x), std::max(b.y - a.y, min.y)};
    // Room taken beyond the offsets goes where the grow direction says (whole pixels).
    const float extra[2] = {size.x - (b.x - a.x), size.y - (b.y - a.y)};
    float* start[2] = {&a.x, &a.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Any other grow direction leaves the start alone, so the extra goes to the right or down.
        if (extra[axis] <= 0.0f) continue;
        if (grow_[axis] == GrowDirection::Begin) *start[axis] -= extra[axis];
        if (grow_[axis] == GrowDirection::Both) *start[axis] -= std::floor(extra[axis] / 2.0f);
    }
    set_layout_rect({a, size});
}

void Control::set_h_grow_direction(GrowDirection d) {
    if (grow_[0] == d) return;
    grow_[0] = d;
    queue_layout();
}

void Control::set_v_grow_direction(GrowDirection d) {
    if (grow_[1] == d) return;
    grow_[1] = d;
    queue_layout();
}

// Entry point for both anchor layout and containers. A move alone does not dirty the layout, as
// children are placed relative to this control; a new size does. Position and size are stored
// before the hook and the signal, so handlers see the new rectangle.
void Control::set_layout_rect(Rect2 r) {
    bool moved = r.position != pos_;
    bool resized_now = r.size != size_;
    pos_ = r.position;
    if (resized_now) {
        size_ = r.size;
        layout_dirty_ = true;
        queue_redraw();
        _on_resized();
        resized.emit();
    }
    (void)moved;
}

void Control::layout_subtree() {
    // Cleared before the children are placed, so a change made meanwhile marks the control again
    // and run_layout can take another pass.
    layout_dirty_ = false;
    _layout_children();
    for (auto& c : children()) {
        Control* child = as_control(c.get());
        // Children that were only moved are still clean, and their subtrees are skipped.
        if (child && child->layout_dirty_) child->layout_subtree();
    }
}

void Control::_layout_children() {
    for (auto& c : children()) {
        if (Control* child = as_control(c.get())) child->layout_from_anchors();
    }
}

}  // namespace eng
