#pragma once
// The base of every interface control: a rectangle in logical pixels laid out by anchors and
// offsets (or by a parent container), with a minimum size, size flags, clipping, a pointer
// filter, pivot, scale and rotation, a tooltip and keyboard focus.
//
// Layout is lazy: anything that changes a rectangle marks the control and its ancestors dirty,
// and the rectangles are worked out again only when one is read (drawing, hit tests, getters).
// A static screen costs nothing per frame.
#include <string>

#include "engine/core/Signal.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Rect2.h"
#include "engine/render/CanvasItem.h"

namespace eng {

class Container;

// What a control does with pointer events over it.
//  Stop: receives them and keeps them from anything beneath.
//  Pass: receives them; unless it handles one, the control beneath receives it too.
//  Ignore: is never hit (its children still can be).
enum class MouseFilter { Stop, Pass, Ignore };

// None: never focused. Click: focused by a pointer press. All: also by keyboard navigation.
enum class FocusMode { None, Click, All };

enum Side { SideLeft = 0, SideTop = 1, SideRight = 2, SideBottom = 3 };

// Size flags, read by containers. Without Fill a child keeps its minimum size and is placed by
// the shrink flags; Expand asks for a share of the spare room.
enum SizeFlags : int {
    SizeShrinkBegin = 0,
    SizeFill = 1,
    SizeExpand = 2,
    SizeExpandFill = 3,
    SizeShrinkCenter = 4,
    SizeShrinkEnd = 8,
};

// Which way a control laid out by its anchors grows when its minimum size is larger than its
// offsets allow: towards the end (right, down; the default), towards the begin, or both ways
// alike, which keeps a centred control centred.
enum class GrowDirection { Begin, End, Both };

enum class LayoutPreset {
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    CenterLeft,
    CenterTop,
    CenterRight,
    CenterBottom,
    Center,
    LeftWide,
    TopWide,
    RightWide,
    BottomWide,
    VCenterWide,
    HCenterWide,
    FullRect,
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Control : public CanvasItem {
public:
    Control();
    explicit Control(std::string name);
    ~Control() override;

    // --- anchors and offsets (relative to the parent control's rectangle, or the view) ---
    void set_anchor(Side side, float anchor);
    float get_anchor(Side side) const { return anchor_[side]; }
    void set_offset(Side side, float offset);
    float get_offset(Side side) const { return offset_[side]; }
    void set_offsets(float left, float top, float right, float bottom);
    void set_anchors(float left, float top, float right, float bottom);
    // Anchors only; offsets stay.
    void set_anchors_preset(LayoutPreset preset);
    // Anchors and offsets: the control keeps its present size and sits at the preset's place,
    // `margin` in from the edges it is anchored to (wide presets stretch, less the margin).
    void set_anchors_and_offsets_preset(LayoutPreset preset, float margin = 0.0f);

    // --- rectangle (in the parent control's coordinates) ---
    Vec2 get_position() const;
    Vec2 get_size() const;
    Rect2 get_rect() const { return {get_position(), get_size()}; }
    // Moves the control by changing its offsets (the size stays).
    void set_position(Vec2 p);
    void set_size(Vec2 s);
    // Rectangle in logical view pixels (through canvas layer and camera; axis-aligned bounds).
    Rect2 get_screen_rect() const;
    // Control's own coordinates <-> logical view pixels.
    Transform2D get_screen_transform() const;
    Vec2 screen_to_local(Vec2 screen) const;

    // --- minimum size and size flags ---
    void set_custom_minimum_size(Vec2 s);
    Vec2 get_custom_minimum_size() const { return custom_min_; }
    // The larger of the custom minimum and what the content needs.
    Vec2 get_combined_minimum_size() const;
    void set_h_grow_direction(GrowDirection d);
    void set_v_grow_direction(GrowDirection d);
    GrowDirection get_h_grow_direction() const { return grow_[0]; }
    GrowDirection get_v_grow_direction() const { return grow_[1]; }
    void set_h_size_flags(int flags);
    void set_v_size_flags(int flags);
    int get_h_size_flags() const { return h_flags_; }
    int get_v_size_flags() const { return v_flags_; }
    void set_stretch_ratio(float r);
    float get_stretch_ratio() const { return stretch_ratio_; }

    // --- transform ---
    void set_pivot_offset(Vec2 p);
    Vec2 get_pivot_offset() const { return pivot_; }
    void set_scale(Vec2 s);
    Vec2 get_scale() const { return scale_; }
    void set_rotation(float radians);
    float get_rotation() const { return rotation_; }
    Transform2D get_item_transform() const override;

    // --- clipping ---
    void set_clip_contents(bool on);
    bool is_clipping_contents() const { return clip_; }
    bool get_contents_clip(Rect2& out) const override;

    // --- pointer ---
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
    MouseFilter get_mouse_filter() const { return mouse_filter_; }
    // Local point inside the control (half-open rectangle by default).
    virtual bool has_point(Vec2 local) const;
    bool is_hovered() const;

    // --- tooltip ---
    void set_tooltip_text(std::string t) { tooltip_ = std::move(t); }
    const std::string& get_tooltip_text() const { return tooltip_; }
    virtual std::string get_tooltip(Vec2 local) const { return tooltip_; }

    // --- focus ---
    void set_focus_mode(FocusMode m);
    FocusMode get_focus_mode() const { return focus_mode_; }
    // Whether keyboard navigation may land here now (buttons refuse while disabled).
    virtual bool can_take_focus() const { return focus_mode_ != FocusMode::None; }
    void grab_focus();
    void release_focus();
    bool has_focus() const;

    // --- input ---
    // Events that reach the control: pointer events with `position` in the control's own
    // coordinates, and key and action events while it has focus. Set event.handled to consume.
    virtual void _gui_input(InputEvent& event) {}
    Signal<InputEvent&> gui_input;

    // --- text shown to the player (for the headless runner's text listing) ---
    virtual std::string get_display_text() const { return {}; }

    // --- layout internals, used by containers and subclasses ---
    // Marks this control's rectangle and minimum size for recomputation (and its ancestors').
    void queue_layout();
    // Content's own minimum size.
    virtual Vec2 _get_minimum_size() const { return {}; }
    // Brings every rectangle of this control's interface tree up to date.
    void ensure_layout() const;
    // Internal children (scroll bars of scroll areas) are skipped by container layout.
    void set_internal(bool on) { internal_ = on; }
    bool is_internal() const { return internal_; }
    // Sets the rectangle directly (containers place their children with it).
    void set_layout_rect(Rect2 r);
    // Text measured with one font back end is measured again when another is installed (the
    // window's fonts arrive with its renderer): every control is laid out and drawn afresh.
    static void check_font_backend();

    Signal<> resized;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> minimum_size_changed;

    // Called by the interface pass.
    void notify_mouse_entered();
    void notify_mouse_exited();
    void notify_focus(bool gained);

protected:
    void _on_children_changed() override;
    // Arranges children after this control's rectangle is known (containers override).
    virtual void _layout_children();
    // After a size change, before children are laid out.
    virtual void _on_resized() {}
    virtual void _on_hover_changed() {}
    // The font back end changed: cached text measurements are stale.
    virtual void _on_font_changed() {}
    virtual void _on_focus_changed() {}
    Control* parent_control() const;
    Rect2 parent_rect() const;
    // The size as last laid out, without bringing the layout up to date (for use inside layout).
    Vec2 layout_size() const { return size_; }

private:
    friend class Container;
    void init();
    void layout_from_anchors();
    void run_layout();
    void layout_subtree();

    float anchor_[4] = {0, 0, 0, 0};
    float offset_[4] = {0, 0, 0, 0};
    GrowDirection grow_[2] = {GrowDirection::End, GrowDirection::End};
    Vec2 pos_;
    Vec2 size_;
    Vec2 custom_min_;
    mutable Vec2 min_cache_;
    mutable bool min_dirty_ = true;
    bool layout_dirty_ = true;
    int h_flags_ = SizeFill;
    int v_flags_ = SizeFill;
    float stretch_ratio_ = 1.0f;
    Vec2 pivot_;
    Vec2 scale_{1, 1};
    float rotation_ = 0.0f;
    bool clip_ = false;
    bool internal_ = false;
    MouseFilter mouse_filter_ = MouseFilter::Stop;
    FocusMode focus_mode_ = FocusMode::None;
    std::string tooltip_;
    bool in_layout_ = false;
};

// `n` as a Control, or null when it is none (or null): the kind told by a flag, without the
// search of a cast.
inline Control* as_control(Node* n) {
    return n && n->is_control() ? static_cast<Control*>(n) : nullptr;
}

}  // namespace eng
