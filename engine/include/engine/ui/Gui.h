#pragma once
// The interface pass of a scene tree: pointer hit tests (tree and draw order, top-most first,
// through clipping and hidden parents), hover, pointer capture while a button is held, keyboard
// focus and its navigation by geometry, and tooltips.
//
// It is installed on a tree by the first control that enters it and runs between the early
// _input pass and _unhandled_input (SceneTree::push_input).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Control.h"

namespace eng {

class SceneTree;
class CanvasLayer;
class Label;
class PanelContainer;

// The interface's default actions, read through the input action map: "ui_accept" (Enter,
// keypad Enter, Space), "ui_up", "ui_down", "ui_left", "ui_right" (the arrow keys),
// "ui_focus_next" (Tab) and "ui_focus_prev" (no key). Rebinding them there changes the interface.
enum class UiAction { None, Accept, Up, Down, Left, Right, Next, Previous };
UiAction ui_action_of(const InputEvent& ev);
// Adds the actions above (and "ui_cancel" on Escape) to the action map with their default
// keys, each only when the map lacks it. Done when the interface pass is installed.
void ensure_ui_actions();

class Gui {
public:
    // The pass of `tree`, installed on first use; find() never installs.
    static Gui* of(SceneTree* tree);
    static Gui* find(const SceneTree* tree);
    ~Gui();

    void input(InputEvent& ev);
    // Once per frame (tooltips; real time, also while paused).
    void frame();

    Control* focus_owner() const { return focus_.get(); }
    void set_focus(Control* c);
    Control* hovered() const { return hovered_.get(); }
    // Drops every reference to a control that leaves the tree or hides.
    void forget(Control* c);

    // Controls that a pointer at `screen` (logical view pixels) would reach, top-most first.
    std::vector<Control*> controls_at(Vec2 screen) const;
    // The control that keyboard navigation from `from` in a direction lands on (null if none).
    Control* focus_neighbor(const Control* from, Side direction) const;

    // Seconds the pointer rests on a control before its tooltip shows.
    double tooltip_delay = 0.5;
    // The tooltip shown now (empty when none).
    std::string shown_tooltip() const;

private:
    explicit Gui(SceneTree* tree);
    void pointer_event(InputEvent& ev);
    void focus_event(InputEvent& ev);
    bool deliver(Control* c, InputEvent& ev);
    void update_hover(Vec2 screen);
    void show_tooltip(const std::string& text);
    void hide_tooltip();

    SceneTree* tree_;
    Ref<Control> focus_;
    Ref<Control> hovered_;
    Ref<Control> mouse_grab_;
    int mouse_grab_button_ = 0;
    std::unordered_map<int, Ref<Control>> touch_grab_;
    Vec2 pointer_;
    double hover_time_ = 0.0;
    bool tooltip_pending_ = false;
    Ref<CanvasLayer> tooltip_layer_;
    Ref<PanelContainer> tooltip_panel_;
    Ref<Label> tooltip_label_;
    Ref<Control> tooltip_owner_;
};

// Whether a pointer at `screen` (logical view pixels) lands on `c` as far as showing goes: `c`
// is visible in the tree, and the point is inside its rectangle and inside every ancestor that
// clips its contents (pointer filters and drawing order are not considered). Routers that press
// buttons by their own hit test use it to skip entries scrolled out of their list's view.
bool control_shows_point(const Control* c, Vec2 screen);

// A control showing a text, with the part of its screen rectangle that its clipping
// ancestors leave visible.
struct ShownText {
    Control* control = nullptr;
    Rect2 visible_rect;
};
// Interface texts shown now, in tree order: controls visible in the tree, not fully
// transparent, not clipped away entirely, with non-empty display text.
std::vector<ShownText> visible_text_controls(SceneTree& tree);
// Of those whose display text is exactly `text`, the one drawn on top (control null if none).
ShownText topmost_control_with_text(SceneTree& tree, std::string_view text);

}  // namespace eng
