/*
 * Turns pointer and accept input into presses, keeps toggle buttons in a group exclusive, and
 * draws a button with an icon and multi-line text. _gui_input tracks the held state in pressing_
 * and calls press() on the down or up edge, as the action mode says. press() flips the toggle
 * state through set_pressed_internal, which also releases the rest of the group, and then emits
 * pressed. get_draw_state folds the flags into one ButtonState, which selects the font colour.
 * Setters that can change the minimum size queue a layout as well as a redraw.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/Gui.h"

namespace eng {

// --- groups ---

BaseButton* ButtonGroup::get_pressed_button() const {
    // Entries may be empty refs, hence the test before use. The first pressed one in joining order
    // wins.
    for (auto& b : buttons_)
        if (b && b->is_pressed()) return b.get();
    return nullptr;
}

// Returns a separate list, so a toggled handler that makes a button join or leave the group does
// not disturb a caller's loop over it.
std::vector<BaseButton*> ButtonGroup::get_buttons() const {
    std::vector<BaseButton*> out;
    for (auto& b : buttons_)
        if (b) out.push_back(b.get());
    return out;
}

// --- pressing ---

BaseButton::BaseButton() {
    init();
}
BaseButton::BaseButton(std::string name) : Control(std::move(name)) {
    init();
}

// Takes this button out of its group, and sweeps out empty refs on the way.
BaseButton::~BaseButton() {
    if (group_)
        std::erase_if(group_->buttons_, [this](const Ref<BaseButton>& b) { return !b || b.get() == this; });
}

void BaseButton::init() {
    set_focus_mode(FocusMode::All);
}

void BaseButton::set_disabled(bool d) {
    if (d == disabled_) return;
    disabled_ = d;
    if (d) {
        // Cancels a press in progress: the later release finds pressing_ false and emits neither
        // button_up nor pressed. The toggle state pressed_ is kept.
        pressing_ = false;
        release_focus();
    }
    queue_redraw();
}

void BaseButton::set_button_group(std::shared_ptr<ButtonGroup> g) {
    // Leave the old group first, so a button is listed once even when the same group is set again.
    // A null group just leaves. Pressed states are not touched by joining.
    if (group_)
        std::erase_if(group_->buttons_, [this](const Ref<BaseButton>& b) { return !b || b.get() == this; });
    group_ = std::move(g);
    if (group_) group_->buttons_.push_back(Ref<BaseButton>(this));
}

// Does nothing when the state is already p, so toggled reports real changes only. In a group, the
// others are released with toggled(false) before this button emits toggled(true). Releasing a
// button never presses another one.
void BaseButton::set_pressed_internal(bool p, bool notify) {
    if (p == pressed_) return;
    pressed_ = p;
    queue_redraw();
    if (p && group_) {
        for (BaseButton* other : group_->get_buttons()) {
            if (other == this || !other->pressed_) continue;
            // The flag is written directly, because the group needs no further work for a release.
            // It is cleared before the signal, so a handler already sees the new state.
            other->pressed_ = false;
            other->queue_redraw();
            if (notify) other->toggled.emit(false);
        }
    }
    if (notify) toggled.emit(p);
}

void BaseButton::set_pressed(bool p) {
    set_pressed_internal(p, true);
}
void BaseButton::set_pressed_no_signal(bool p) {
    set_pressed_internal(p, false);
}

// Runs one full press, from input or from code. The ref is tested again after handlers have run,
// so that members are read only while it still holds the button.
void BaseButton::press() {
    if (disabled_) return;
    Ref<BaseButton> self(this);
    if (toggle_mode_) {
        // Without allow_unpress, pressing the active button of a group leaves it on. The pressed
        // signals still go out, only toggled does not.
        bool keep = group_ && pressed_ && !group_->allow_unpress;
        if (!keep) set_pressed_internal(!pressed_, true);
    }
    if (!self) return;
    pressed.emit();
    if (self && group_) group_->pressed.emit(this);
}

// The order of the tests is the priority: a focused button under the pointer draws as Hover, and a
// toggled-on one draws as Pressed even while hovered.
ButtonState BaseButton::get_draw_state() const {
    if (disabled_) return ButtonState::Disabled;
    if (pressing_ || pressed_) return ButtonState::Pressed;
    if (is_hovered()) return ButtonState::Hover;
    if (has_focus()) return ButtonState::Focus;
    return ButtonState::Normal;
}

void BaseButton::_gui_input(InputEvent& ev) {
    bool pointer_button = (ev.type == InputEventType::MouseButton && ev.button == MouseButton::Left) ||
                          ev.type == InputEventType::ScreenTouch;
    if (pointer_button) {
        // Marked before the disabled check, so a disabled button still consumes the click.
        ev.handled = true;
        if (disabled_) return;
        Ref<BaseButton> self(this);
        if (ev.pressed) {
            // A second press while one is held, such as another finger, is ignored.
            if (pressing_) return;
            pressing_ = true;
            queue_redraw();
            button_down.emit();
            if (self && action_mode_ == ActionMode::Press) press();
        } else if (pressing_) {
            // Cleared before the signal, so button_up handlers see the button as no longer held.
            pressing_ = false;
            queue_redraw();
            button_up.emit();
            // Sliding off before letting go gives button_up but no press. The position must be in
            // this control's local space, as has_point tests against a rectangle at the origin.
            if (self && action_mode_ == ActionMode::Release && has_point(ev.position)) press();
        }
        return;
    }
    // The accept action presses at once, without button_down or button_up. A disabled button
    // leaves this event unhandled, unlike a click.
    if (ui_action_of(ev) == UiAction::Accept && !disabled_) {
        ev.handled = true;
        press();
    }
}

// --- the text button ---

Button::Button() {
    init_looks();
}
Button::Button(std::string name, std::string text) : BaseButton(std::move(name)), text_(std::move(text)) {
    init_looks();
}

// Hover, Pressed and Disabled are copied from normal, and Focus from hover, so the margins must be
// set before the copies are made. Equal margins keep the content still when the state changes.
void Button::init_looks() {
    StyleBox normal = StyleBox::flat({0.11f, 0.14f, 0.14f, 1.0f}, 1, {0.28f, 0.36f, 0.33f, 1.0f}, 2);
    normal.content_margin[SideLeft] = normal.content_margin[SideRight] = 5;
    normal.content_margin[SideTop] = normal.content_margin[SideBottom] = 2;
    StyleBox hover = normal;
    hover.bg_color = {0.16f, 0.21f, 0.2f, 1.0f};
    hover.border_color = {0.45f, 0.58f, 0.52f, 1.0f};
    StyleBox pressed = normal;
    pressed.bg_color = {0.07f, 0.1f, 0.09f, 1.0f};
    pressed.border_color = {0.5f, 0.74f, 0.58f, 1.0f};
    StyleBox focus = hover;
    focus.border_color = {0.62f, 0.78f, 0.68f, 1.0f};
    StyleBox disabled = normal;
    disabled.bg_color = {0.09f, 0.1f, 0.1f, 0.9f};
    disabled.border_color = {0.2f, 0.23f, 0.22f, 1.0f};
    styles_[int(ButtonState::Normal)] = normal;
    styles_[int(ButtonState::Hover)] = hover;
    styles_[int(ButtonState::Pressed)] = pressed;
    styles_[int(ButtonState::Focus)] = focus;
    styles_[int(ButtonState::Disabled)] = disabled;
    font_colors_[int(ButtonState::Normal)] = {0.86f, 0.9f, 0.86f, 1.0f};
    font_colors_[int(ButtonState::Hover)] = {1.0f, 1.0f, 0.96f, 1.0f};
    font_colors_[int(ButtonState::Pressed)] = {0.78f, 0.84f, 0.8f, 1.0f};
    font_colors_[int(ButtonState::Focus)] = {1.0f, 1.0f, 0.96f, 1.0f};
    font_colors_[int(ButtonState::Disabled)] = {0.46f, 0.5f, 0.48f, 1.0f};
}

void Button::set_text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    queue_layout();
    queue_redraw();
}

void Button::set_icon(TextureRef icon) {
    icon_ = std::move(icon);
    queue_layout();
    queue_redraw();
}

void Button::set_expand_icon(bool on) {
    expand_icon_ = on;
    queue_layout();
    queue_redraw();
}

void Button::set_text_alignment(HAlign a) {
    align_ = a;
    queue_redraw();
}

void Button::set_font_size(int s) {
    font_size_ = Font::clamp_size(s);
    queue_layout();
    queue_redraw();
}

void Button::set_icon_separation(float px) {
    icon_sep_ = px;
    queue_layout();
    queue_redraw();
}

void Button::set_style(ButtonState s, const StyleBox& box) {
    styles_[int(s)] = box;
    queue_layout();
    queue_redraw();
}

void Button::set_font_color(ButtonState s, Color c) {
    font_colors_[int(s)] = c;
    queue_redraw();
}

// Copies styles, font colours and font size only. Text, icon, alignment and icon separation stay
// as they are.
void Button::copy_looks_from(const Button& o) {
    for (int i = 0; i < kButtonStateCount; ++i) {
        styles_[i] = o.styles_[i];
        font_colors_[i] = o.font_colors_[i];
    }
    font_size_ = o.font_size_;
    queue_layout();
    queue_redraw();
}

// Scales an expanding icon to height avail_h and keeps its proportions: a 32x16 icon with avail_h
// 8 becomes 16x8. An avail_h of 0 asks for the natural size. The height check also guards the
// division.
Vec2 Button::icon_draw_size(float avail_h) const {
    if (!icon_ || icon_->get_height() <= 0) return {};
    Vec2 s = icon_->get_size();
    if (expand_icon_ && avail_h > 0) return {std::round(s.x * avail_h / s.y), avail_h};
    return s;
}

Vec2 Button::_get_minimum_size() const {
    Vec2 margins;
    // Takes the widest margin of all states for each side, so a state change never alters the
    // minimum size. Even sides are left and right, odd ones top and bottom.
    for (int side = 0; side < 4; ++side) {
        float m = 0;
        for (const StyleBox& s : styles_) m = std::max(m, s.margin(Side(side)));
        (side % 2 == 0 ? margins.x : margins.y) += m;
    }
    Vec2 text = text_.empty() ? Vec2{} : Font::measure(text_, font_size_);
    // An empty text still reserves one line, so a button without text keeps its height.
    float text_h = text_.empty() ? Font::line_height(font_size_) : text.y;
    Vec2 icon = icon_draw_size(expand_icon_ ? text_h : 0.0f);
    float w = text.x + icon.x + (icon.x > 0 && text.x > 0 ? icon_sep_ : 0.0f);
    // An expanding icon was fitted to the text height above, so it adds width but no height.
    float h = std::max(text_h, expand_icon_ ? 0.0f : icon.y);
    return {std::ceil(w + margins.x), std::ceil(h + margins.y)};
}

Rect2 Button::content_rect() const {
    return current_style().content_rect({{}, get_size()});
}

void Button::_draw() {
    const StyleBox& style = current_style();
    Vec2 size = get_size();
    style.draw(*this, {{}, size});
    Rect2 c = style.content_rect({{}, size});
    Color fc = font_colors_[int(get_draw_state())];

    Vec2 icon = icon_draw_size(c.size.y);
    std::vector<std::string> lines;
    float text_w = 0;
    if (!text_.empty()) {
        size_t start = 0;
        // Splits at each newline and keeps empty pieces: "a\n\nb" gives three lines, and a
        // trailing newline adds an empty last one.
        for (;;) {
            size_t nl = text_.find('\n', start);
            lines.push_back(text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            text_w = std::max(text_w, Font::line_width(lines.back(), font_size_));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    float gap = icon.x > 0 && !lines.empty() ? icon_sep_ : 0.0f;
    // Icon, gap and text are aligned as one block, with the widest line as the text width.
    float block = icon.x + gap + text_w;
    float x = align_ == HAlign::Left    ? c.position.x
              : align_ == HAlign::Right ? c.end().x - block
                                        : c.position.x + std::floor((c.size.x - block) / 2);
    if (icon.x > 0) {
        float iy = c.position.y + std::floor((c.size.y - icon.y) / 2);
        draw_texture_rect(icon_, {{std::round(x), iy}, icon},
                          is_disabled() ? Color(1, 1, 1, 0.5f) : Color(1, 1, 1, 1));
        x += icon.x + gap;
    }
    if (lines.empty()) return;
    float lh = Font::line_height(font_size_);
    float y = c.position.y + std::floor((c.size.y - lh * float(lines.size())) / 2);
    for (const std::string& line : lines) {
        float lw = Font::line_width(line, font_size_);
        float lx = x;
        // Shorter lines are aligned inside the text block: with text_w 50 and a 30 wide line,
        // Center shifts by 10 and Right by 20.
        if (align_ == HAlign::Center) lx = x + std::floor((text_w - lw) / 2);
        if (align_ == HAlign::Right) lx = x + text_w - lw;
        draw_string({std::round(lx), y}, line, font_size_, fc);
        y += lh;
    }
}

}  // namespace eng
