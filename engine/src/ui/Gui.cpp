// Sections: installation - walking controls in draw order - pointer routing - focus and
// navigation - tooltips - text listing.
#include "engine/ui/Gui.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/os/View.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

namespace eng {

// --- installation ---

namespace {
// Maps each tree to its pass without owning either. As a function-local static it is built on
// first use.
std::unordered_map<const SceneTree*, Gui*>& registry() {
    static std::unordered_map<const SceneTree*, Gui*> r;
    return r;
}
}  // namespace

// Only looks up: a null tree, or one without a pass, gives nullptr and nothing is created.
Gui* Gui::find(const SceneTree* tree) {
    if (!tree) return nullptr;
    auto& r = registry();
    auto it = r.find(tree);
    return it == r.end() ? nullptr : it->second;
}

// Returns the registered pass if there is one, so the hooks below are installed once for each
// pass.
Gui* Gui::of(SceneTree* tree) {
    if (!tree) return nullptr;
    if (Gui* g = find(tree)) return g;
    // The tree owns the pass through its input hook; the pass unregisters itself when the tree
    // (or a replacement hook) lets go of it.
    std::shared_ptr<Gui> g(new Gui(tree));
    registry()[tree] = g.get();
    // The input hook holds the strong reference that keeps the pass alive after this function
    // returns. The frame hook gets a weak one, so it cannot prolong that life and does nothing
    // once the pass is gone.
    std::weak_ptr<Gui> weak = g;
    tree->set_gui_input_hook([g](InputEvent& ev) { g->input(ev); });
    tree->add_frame_hook([weak](double) {
        if (auto s = weak.lock()) s->frame();
    });
    return g.get();
}

Gui::Gui(SceneTree* tree) : tree_(tree) {
    ensure_ui_actions();
}

Gui::~Gui() {
    auto& r = registry();
    auto it = r.find(tree_);
    // Erases the entry only if it is this pass's own. The tree serves purely as a key here and is
    // not dereferenced, so this also works while the tree is being torn down.
    if (it != r.end() && it->second == this) r.erase(it);
}

namespace {
// The interface's default actions and the keys they start with.
struct UiActionDefault {
    const char* name;
    UiAction action;
    std::vector<Key> keys;
    bool echo;  // auto-repeat counts (navigation) or not (accept)
};
// Rows are tried from the top by ui_action_of, so an event bound to two actions counts as the
// earlier row. Previous has no key to start with.
const std::vector<UiActionDefault>& ui_action_defaults() {
    static const std::vector<UiActionDefault> d = {
        {"ui_accept", UiAction::Accept, {Key::Enter, Key::KpEnter, Key::Space}, false},
        {"ui_up", UiAction::Up, {Key::Up}, true},
        {"ui_down", UiAction::Down, {Key::Down}, true},
        {"ui_left", UiAction::Left, {Key::Left}, true},
        {"ui_right", UiAction::Right, {Key::Right}, true},
        {"ui_focus_next", UiAction::Next, {Key::Tab}, true},
        {"ui_focus_prev", UiAction::Previous, {}, true},
    };
    return d;
}
}  // namespace

void ensure_ui_actions() {
    Input& in = Input::get();
    for (const UiActionDefault& d : ui_action_defaults()) {
        // An action that exists already keeps its bindings, so repeated calls are harmless and
        // custom keys set up earlier survive.
        if (in.has_action(d.name)) continue;
        in.add_action(d.name);
        for (Key k : d.keys) in.action_add_event(d.name, InputEvent::key(k, true));
    }
    // Not in the table above, so ui_action_of does not report it.
    if (!in.has_action("ui_cancel")) {
        in.add_action("ui_cancel");
        in.action_add_event("ui_cancel", InputEvent::key(Key::Escape, true));
    }
}

UiAction ui_action_of(const InputEvent& ev) {
    if (!ev.pressed) return UiAction::None;
    const Input& in = Input::get();
    for (const UiActionDefault& d : ui_action_defaults()) {
        if (in.has_action(d.name)) {
            if (in.event_is_action_pressed(ev, d.name, d.echo)) return d.action;
            // An action present in the map is decided by the map alone. Falling through to the
            // default keys would bring back a key that had been unbound.
            continue;
        }
        // Without the action in the map (a map cleared by a test), its default keys still work.
        if (ev.type == InputEventType::Key && (d.echo || !ev.echo))
            for (Key k : d.keys)
                if (ev.physical_key == k) return d.action;
        if (ev.type == InputEventType::Action && ev.action == d.name) return d.action;
    }
    return UiAction::None;
}

// --- walking controls in draw order ---

namespace {

// Handed down the recursion by value: a child starts from its parent's state, and nothing a
// sibling changes leaks across.
struct WalkCtx {
    Transform2D slot_xf;  // the slot's canvas -> logical view
    Transform2D xf;       // current canvas item -> logical view
    int layer = 0;
    // 0 outside any layer; shown layers count from 1 in tree order, which settles ties between
    // equal layer numbers.
    uint32_t layer_order = 0;
    int z = 0;
    float alpha = 1.0f;
    bool clip = false;
    // Meaningful only while clip is set.
    Rect2 clip_rect;  // logical view
};

struct Visit {
    Control* control;
    WalkCtx ctx;
    uint32_t seq;
};

// Draw order: layer number, layer's tree order, z, tree order.
bool drawn_before(const Visit& a, const Visit& b) {
    // A control on layer 1 with z 0 is drawn after one on layer 0 with z 50; z only decides within
    // the same layer. seq is unique within a walk, so two different visits never compare equal.
    if (a.ctx.layer != b.ctx.layer) return a.ctx.layer < b.ctx.layer;
    if (a.ctx.layer_order != b.ctx.layer_order) return a.ctx.layer_order < b.ctx.layer_order;
    if (a.ctx.z != b.ctx.z) return a.ctx.z < b.ctx.z;
    return a.seq < b.seq;
}

// Visits every control that is shown (not hidden itself or through an ancestor, not disabled),
// in tree order, with its transform to the view and the clipping of its ancestors.
void walk_controls(SceneTree& tree, const std::function<void(const Visit&)>& fn) {
    uint32_t seq = 0, layers = 0;
    std::function<void(Node*, WalkCtx)> visit = [&](Node* n, WalkCtx ctx) {
        if (n->get_process_mode() == ProcessMode::Disabled) return;
        if (auto* layer = dynamic_cast<CanvasLayer*>(n)) {
            if (!layer->is_visible()) return;
            // A layer starts afresh: transform, z, opacity and clipping from the nodes above it do
            // not reach its children.
            ctx.slot_xf = ctx.xf = layer->get_transform();
            ctx.layer = layer->layer;
            ctx.layer_order = ++layers;
            ctx.z = 0;
            ctx.alpha = 1.0f;
            ctx.clip = false;
        } else if (auto* ci = dynamic_cast<CanvasItem*>(n)) {
            if (!ci->is_visible()) return;
            // The parent's transform stays on the left, so the item's own transform applies first
            // and the result leads straight to the view.
            ctx.xf = ctx.xf * ci->get_item_transform();
            // Under a parent with z 3, a z_index of 2 gives 5 when relative and 2 when absolute.
            ctx.z = std::clamp(ci->z_as_relative ? ctx.z + ci->z_index : ci->z_index, kZMin, kZMax);
            ctx.alpha *= ci->modulate.a;
            // Called before the item's own clip is added below, so a control is cut by its
            // ancestors and not by itself.
            if (auto* c = as_control(ci)) fn({c, ctx, seq++});
            Rect2 local;
            if (ci->get_contents_clip(local)) {
                Rect2 r = ctx.xf.xform_rect(local);
                // Nested clips can only shrink: the inner one is intersected with what the outer
                // ones left.
                ctx.clip_rect = ctx.clip ? ctx.clip_rect.intersection(r) : r;
                ctx.clip = true;
            }
        } else {
            // A plain node breaks the canvas chain, so items under it restart from the slot's
            // transform with z 0 and full opacity.
            ctx.xf = ctx.slot_xf;
            ctx.z = 0;
            ctx.alpha = 1.0f;
        }
        for (auto& c : n->children()) visit(c.get(), ctx);
    };
    WalkCtx start;
    start.slot_xf = start.xf = Canvas::world_view(&tree);
    if (tree.root()) visit(tree.root(), start);
}

}  // namespace

// Collects the controls under a view point, topmost first. update_hover takes the front one;
// pointer_event walks down the list until something takes or stops the event.
std::vector<Control*> Gui::controls_at(Vec2 p) const {
    std::vector<Visit> hits;
    walk_controls(*tree_, [&](const Visit& v) {
        Control* c = v.control;
        if (c->get_mouse_filter() == MouseFilter::Ignore || !c->can_process()) return;
        if (v.ctx.clip && !v.ctx.clip_rect.has_point(p)) return;
        // Such a transform has no usable inverse for the test on the next line.
        if (std::fabs(v.ctx.xf.determinant()) < 1e-9f) return;  // scaled to nothing
        // The point is moved into the control's own space, so rotated and scaled controls are
        // tested by their real shape.
        if (!c->has_point(v.ctx.xf.affine_inverse().xform(p))) return;
        hits.push_back(v);
    });
    // Swapping the arguments reverses the draw order, putting what is drawn last at the front.
    std::sort(hits.begin(), hits.end(), [](const Visit& a, const Visit& b) { return drawn_before(b, a); });
    std::vector<Control*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.control);
    return out;
}

// --- pointer routing ---

void Gui::input(InputEvent& ev) {
    switch (ev.type) {
        case InputEventType::MouseButton:
        case InputEventType::MouseMotion:
        case InputEventType::ScreenTouch:
        case InputEventType::ScreenDrag:
            pointer_event(ev);
            break;
        case InputEventType::Key:
        case InputEventType::Action:
            focus_event(ev);
            break;
        default:
            break;
    }
}

// Works on a copy with the position in the control's own space, so the caller's event keeps view
// coordinates for the next control; only the handled flag is carried back. Signal listeners come
// first and can keep the event from _gui_input.
bool Gui::deliver(Control* c, InputEvent& ev) {
    InputEvent local = ev;
    local.position = c->screen_to_local(ev.position);
    local.handled = false;
    // A listener may free the control during emit, so the reference is tested before the control
    // is used again.
    Ref<Control> keep(c);
    c->gui_input.emit(local);
    if (!local.handled && keep) c->_gui_input(local);
    if (local.handled) ev.handled = true;
    return local.handled;
}

// Routes in a fixed order: hover first, then a control that already holds this button or finger,
// and only then the controls under the point.
void Gui::pointer_event(InputEvent& ev) {
    Vec2 p = ev.position;
    bool mouse = ev.type == InputEventType::MouseButton || ev.type == InputEventType::MouseMotion;
    if (mouse) {
        // Touches leave the hover and the tooltip position alone.
        pointer_ = p;
        update_hover(p);
    }
    bool press =
        (ev.type == InputEventType::MouseButton || ev.type == InputEventType::ScreenTouch) && ev.pressed;
    bool release =
        (ev.type == InputEventType::MouseButton || ev.type == InputEventType::ScreenTouch) && !ev.pressed;
    // Relies on the wheel buttons being consecutive in the enum, from WheelUp to WheelRight.
    bool wheel = ev.type == InputEventType::MouseButton && ev.button >= MouseButton::WheelUp &&
                 ev.button <= MouseButton::WheelRight;
    if (press) hide_tooltip();

    // A held button or finger keeps sending to the control it pressed.
    Ref<Control>* grab = nullptr;
    // Wheel steps bypass the grab, so during a drag they go to whatever lies under the pointer.
    if (mouse && !wheel && mouse_grab_) grab = &mouse_grab_;
    if (!mouse) {
        auto it = touch_grab_.find(ev.index);
        if (it != touch_grab_.end()) {
            // An empty reference means the control went away while the finger was down; the entry
            // is dropped and the event is routed by position.
            if (it->second)
                grab = &it->second;
            else
                touch_grab_.erase(it);
        }
    }
    if (grab) {
        // Copied out first, because ending the grab below resets or erases the entry that grab
        // points to.
        Control* c = grab->get();
        // Only the button that started a mouse grab ends it: with left held, a right release goes
        // to the same control and the grab stays.
        if (release && (!mouse || int(ev.button) == mouse_grab_button_)) {
            if (mouse)
                mouse_grab_.reset();
            else
                touch_grab_.erase(ev.index);
        }
        deliver(c, ev);
        // Marked handled even if the control ignored it, so a drag begun on a control stays with
        // the interface.
        ev.handled = true;
        return;
    }

    std::vector<Control*> hits = controls_at(p);
    for (Control* c : hits) {
        Ref<Control> ref(c);
        // Focus moves before delivery, so the control already has it when its handler sees the
        // press.
        if (press && c->get_focus_mode() != FocusMode::None &&
            (ev.type == InputEventType::ScreenTouch || ev.button == MouseButton::Left))
            c->grab_focus();
        // Taking focus runs notifications that may free the control, hence the test of ref first.
        bool took = ref && deliver(c, ev);
        if (!took && ref && wheel && c->get_mouse_filter() == MouseFilter::Stop) {
            // An unused wheel step goes up to the enclosing controls (a list scrolls under its
            // buttons).
            for (Control* p = as_control(c->get_parent()); p && !took;
                 p = as_control(p->get_parent()))
                if (p->can_process()) took = deliver(p, ev);
        }
        // The search ends when the event was used, when the control vanished while handling it, or
        // when its filter is Stop. Otherwise the next control down gets its chance, and if none is
        // left the event stays unhandled.
        if (took || !ref || c->get_mouse_filter() == MouseFilter::Stop) {
            ev.handled = true;
            // The control becomes the grab owner even if it merely stopped the press. Existing
            // grabs returned earlier, so a second mouse button cannot take the grab over.
            if (press && ref && !wheel) {
                if (mouse) {
                    mouse_grab_ = ref;
                    mouse_grab_button_ = int(ev.button);
                } else {
                    touch_grab_[ev.index] = ref;
                }
            }
            return;
        }
    }
}

// Only the topmost control counts as hovered. Movement inside the same control returns early and
// so does not restart the tooltip delay.
void Gui::update_hover(Vec2 p) {
    std::vector<Control*> hits = controls_at(p);
    Control* now = hits.empty() ? nullptr : hits.front();
    Control* before = hovered_.get();
    if (now == before) return;
    // State is updated before the notifications, so their handlers already find the new hovered
    // control. The old one is told first.
    hovered_ = Ref<Control>(now);
    hover_time_ = 0.0;
    if (tooltip_owner_.get() != now) hide_tooltip();
    if (before) before->notify_mouse_exited();
    if (now) now->notify_mouse_entered();
}

// Drops what the pass remembers about a control. Hover, tooltip and grabs are matched against the
// control itself, while focus is also cleared when it sits on a descendant.
void Gui::forget(Control* c) {
    if (!c) return;
    if (hovered_.get() == c) {
        hovered_.reset();
        c->notify_mouse_exited();
    }
    if (tooltip_owner_.get() == c) hide_tooltip();
    if (mouse_grab_.get() == c) mouse_grab_.reset();
    // Several fingers can hold the same control, so the whole map is scanned.
    for (auto it = touch_grab_.begin(); it != touch_grab_.end();)
        it = it->second.get() == c ? touch_grab_.erase(it) : std::next(it);
    // Focus goes when the control or an ancestor hides, or it leaves the tree.
    Control* f = focus_.get();
    if (f && (f == c || c->is_ancestor_of(f))) set_focus(nullptr);
}

// --- focus and navigation ---

void Gui::set_focus(Control* c) {
    Control* old = focus_.get();
    if (old == c) return;
    // Switched before notifying, so both handlers see the new owner; loss is reported before gain.
    focus_ = Ref<Control>(c);
    if (old) old->notify_focus(false);
    if (c) c->notify_focus(true);
}

void Gui::focus_event(InputEvent& ev) {
    Control* c = focus_.get();
    if (!c || !c->is_visible_in_tree() || !c->can_process()) return;
    // The focused control has first say and navigation gets only what it leaves unhandled. That is
    // how a slider can use Left and Right for its value.
    if (deliver(c, ev)) return;
    UiAction a = ui_action_of(ev);
    Control* next = nullptr;
    switch (a) {
        case UiAction::Up:
            next = focus_neighbor(c, SideTop);
            break;
        case UiAction::Down:
            next = focus_neighbor(c, SideBottom);
            break;
        case UiAction::Left:
            next = focus_neighbor(c, SideLeft);
            break;
        case UiAction::Right:
            next = focus_neighbor(c, SideRight);
            break;
        case UiAction::Next:
        case UiAction::Previous: {
            std::vector<Control*> all;
            CanvasLayer* layer = c->get_canvas_layer();
            walk_controls(*tree_, [&](const Visit& v) {
                Control* o = v.control;
                // The current control is listed even if its mode is not All, since its place in
                // tree order is where the step starts.
                if (o == c || (o->get_focus_mode() == FocusMode::All && o->can_take_focus() &&
                               o->can_process() && o->get_canvas_layer() == layer))
                    all.push_back(o);
            });
            auto it = std::find(all.begin(), all.end(), c);
            if (all.size() > 1 && it != all.end()) {
                // Wraps at both ends: with three controls, Next from 2 gives 0, and Previous from
                // 0 gives (0 + 3 - 1) % 3 = 2. Adding the size before subtracting keeps the
                // unsigned index from underflowing.
                size_t i = size_t(it - all.begin());
                next =
                    a == UiAction::Next ? all[(i + 1) % all.size()] : all[(i + all.size() - 1) % all.size()];
            }
            break;
        }
        default:
            break;
    }
    if (next) {
        next->grab_focus();
        ev.handled = true;
    }
}

// Scores the focusable controls on the same canvas layer that lie in the given direction and
// returns the lowest score, or nullptr when none qualifies.
Control* Gui::focus_neighbor(const Control* from, Side dir) const {
    if (!from) return nullptr;
    Rect2 fr = from->get_screen_rect();
    Vec2 fc = fr.center();
    Vec2 d = dir == SideLeft    ? Vec2{-1, 0}
             : dir == SideRight ? Vec2{1, 0}
             : dir == SideTop   ? Vec2{0, -1}
                                : Vec2{0, 1};
    // The direction is one of four exact constants, so the exact float comparison is reliable.
    bool horizontal = d.y == 0.0f;
    CanvasLayer* layer = from->get_canvas_layer();
    Control* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    walk_controls(*tree_, [&](const Visit& v) {
        Control* c = v.control;
        if (c == from || c->get_focus_mode() != FocusMode::All || !c->can_take_focus() || !c->can_process())
            return;
        if (c->get_canvas_layer() != layer) return;
        Rect2 r = v.ctx.xf.xform_rect({{}, c->get_size()});
        if (v.ctx.clip) {
            // Used only to reject fully clipped controls; a partly visible one is scored by its
            // full rectangle.
            Rect2 shown = v.ctx.clip_rect.intersection(r);
            if (!shown.has_area()) return;  // scrolled out of its clipping parent
        }
        Vec2 rc = r.center();
        // Distance between centres along the direction of travel; controls level with us or behind
        // drop out.
        float along = (rc - fc).dot(d);
        if (along <= 0.5f) return;
        // Past our far edge in the direction of travel (allowing a pixel of overlap).
        float edge_gap = horizontal ? (d.x > 0 ? r.position.x - fr.end().x : fr.position.x - r.end().x)
                                    : (d.y > 0 ? r.position.y - fr.end().y : fr.position.y - r.end().y);
        // A control that overlaps us by more than a pixel must have its centre at least half our
        // size away. Going down from a control 20 high, that means 10 pixels lower.
        if (edge_gap < -1.0f && along < (horizontal ? fr.size.x : fr.size.y) * 0.5f) return;
        // Sideways distance: 0 while the ranges overlap.
        float lo = horizontal ? std::max(r.position.y, fr.position.y) : std::max(r.position.x, fr.position.x);
        float hi = horizontal ? std::min(r.end().y, fr.end().y) : std::min(r.end().x, fr.end().x);
        float side_gap = std::max(0.0f, lo - hi);
        float side_center = std::fabs(horizontal ? rc.y - fc.y : rc.x - fc.x);
        // The forward gap counts fully and sideways distance three times. Going down from a 100x20
        // control at (0, 0), one the same size at (0, 30) scores 10 + 0.3 = 10.3. One at (110, 22)
        // is nearer in height but scores 2 + 0.22 + 30 + 5.5 = 37.72, so the aligned control wins.
        float score = std::max(0.0f, edge_gap) + along * 0.01f + side_gap * 3.0f + side_center * 0.05f;
        // Strictly less, so on a tie the first in tree order stays.
        if (score < best_score) {
            best_score = score;
            best = c;
        }
    });
    return best;
}

// --- tooltips ---

void Gui::frame() {
    Control* h = hovered_.get();
    // Hover is otherwise refreshed only by mouse events, so a control that hides under a resting
    // pointer has to be dropped here.
    if (h && (!h->is_visible_in_tree() || !h->can_process())) {
        forget(h);
        h = nullptr;
    }
    if (tooltip_owner_ && tooltip_owner_.get() != h) hide_tooltip();
    if (!h || tooltip_owner_) return;
    // Asked with the local pointer position, so the text may depend on the spot. Time does not
    // count while it is empty.
    std::string text = h->get_tooltip(h->screen_to_local(pointer_));
    if (text.empty()) return;
    hover_time_ += tree_->step_info().real_frame_delta;
    // The small allowance absorbs rounding in the summed frame times: ten steps of 0.1 add up to
    // slightly less than 1.
    if (hover_time_ + 1e-9 < tooltip_delay) return;
    tooltip_owner_ = Ref<Control>(h);
    show_tooltip(text);
}

void Gui::show_tooltip(const std::string& text) {
    // Built on the first tooltip and reused afterwards.
    if (!tooltip_layer_) {
        auto layer = std::make_unique<CanvasLayer>("Tooltip");
        layer->layer = 4000;
        layer->set_process_mode(ProcessMode::Always);
        auto* panel = layer->add_child_new<PanelContainer>("TooltipPanel");
        // Keeps the panel out of controls_at. Otherwise a tooltip under the pointer would become
        // the hovered control and close itself.
        panel->set_mouse_filter(MouseFilter::Ignore);
        StyleBox box;
        box.bg_color = {0.05f, 0.06f, 0.07f, 0.96f};
        box.set_border_width_all(1);
        box.border_color = {0.45f, 0.52f, 0.5f, 1.0f};
        box.set_corner_radius_all(2);
        box.set_content_margin_all(3);
        box.content_margin[SideTop] = box.content_margin[SideBottom] = 2;
        panel->set_style(box);
        auto* label = panel->add_child_new<Label>("TooltipText");
        label->set_font_size(7);
        label->set_font_color({0.92f, 0.94f, 0.92f, 1.0f});
        // References are taken before the layer is moved into the tree, which owns it from then
        // on.
        tooltip_layer_ = Ref<CanvasLayer>(layer.get());
        tooltip_panel_ = Ref<PanelContainer>(panel);
        tooltip_label_ = Ref<Label>(label);
        tree_->root()->add_child(std::move(layer));
    }
    tooltip_label_->set_text(text);
    tooltip_panel_->set_size({0, 0});  // shrink to the new text
    Vec2 size = tooltip_panel_->get_combined_minimum_size();
    Vec2 at = pointer_ + Vec2{6, 10};
    // The inner max keeps the upper bound from falling below 0 when the text is wider than the
    // view, as std::clamp requires ordered bounds.
    at.x = std::clamp(at.x, 0.0f, std::max(0.0f, float(kLogicalWidth) - size.x));
    // No room below, so it flips above the pointer: at y 100 with a height of 15 it starts at 83.
    if (at.y + size.y > float(kLogicalHeight)) at.y = pointer_.y - size.y - 2;
    tooltip_panel_->set_position({std::round(at.x), std::round(std::max(0.0f, at.y))});
    tooltip_layer_->show();
}

void Gui::hide_tooltip() {
    tooltip_owner_.reset();
    // Also restarts the delay, so after a press the full wait has to pass again.
    hover_time_ = 0.0;
    if (tooltip_layer_) tooltip_layer_->hide();
}

std::string Gui::shown_tooltip() const {
    if (!tooltip_owner_ || !tooltip_layer_ || !tooltip_layer_->is_visible() || !tooltip_label_) return {};
    return tooltip_label_->get_text();
}

// --- text listing ---

bool control_shows_point(const Control* c, Vec2 p) {
    // Tests a single control by climbing its parents instead of walking the whole tree. It does
    // not check whether another control covers the point.
    if (!c || !c->is_visible_in_tree() || c->is_disabled_in_tree()) return false;
    if (std::fabs(c->get_screen_transform().determinant()) < 1e-9f) return false;
    if (!c->has_point(c->screen_to_local(p))) return false;
    for (Node* n = c->get_parent(); n; n = n->get_parent()) {
        auto* a = as_control(n);
        if (!a) {
            if (!dynamic_cast<CanvasItem*>(n)) break;  // the canvas chain ends here
            continue;
        }
        Rect2 clip;
        // The point is tested in each clipping ancestor's own space.
        if (a->get_contents_clip(clip) && !clip.has_point(a->screen_to_local(p))) return false;
    }
    return true;
}

namespace {
// The visible part of a control's rectangle; empty when clipped away or transparent.
bool shown_rect(const Visit& v, Rect2& out) {
    // modulate accumulates down the tree in ctx.alpha, while self_modulate affects this control
    // alone and is applied only here.
    if (v.ctx.alpha * v.control->self_modulate.a <= 0.0f) return false;
    out = v.ctx.xf.xform_rect({{}, v.control->get_size()});
    if (v.ctx.clip) out = v.ctx.clip_rect.intersection(out);
    return out.has_area();
}
}  // namespace

// Results come in tree order. Text covered by another control is still listed, since only clipping
// and transparency are tested.
std::vector<ShownText> visible_text_controls(SceneTree& tree) {
    std::vector<ShownText> out;
    walk_controls(tree, [&](const Visit& v) {
        Rect2 r;
        if (v.control->get_display_text().empty() || !shown_rect(v, r)) return;
        out.push_back({v.control, r});
    });
    return out;
}

// Matches the whole display text exactly. Of several matches the one drawn last wins; without a
// match the result is empty.
ShownText topmost_control_with_text(SceneTree& tree, std::string_view text) {
    std::optional<Visit> best;
    Rect2 best_rect;
    walk_controls(tree, [&](const Visit& v) {
        Rect2 r;
        if (v.control->get_display_text() != text || !shown_rect(v, r)) return;
        if (!best || drawn_before(*best, v)) {
            best = v;
            best_rect = r;
        }
    });
    if (!best) return {};
    return {best->control, best_rect};
}

}  // namespace eng
