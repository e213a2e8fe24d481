#pragma once
// Buttons: the pressing logic (BaseButton: disabled, toggle mode, exclusive groups, press on
// pointer press or release), and the text button with an icon and five state looks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Texture.h"
#include "engine/ui/Control.h"
#include "engine/ui/StyleBox.h"

namespace eng {

class BaseButton;

// The five looks of a button, in the order they are chosen: disabled wins, then pressed (held
// down, or toggled on), then hovered, then focused, else normal.
enum class ButtonState { Normal = 0, Hover = 1, Pressed = 2, Focus = 3, Disabled = 4 };
inline constexpr int kButtonStateCount = 5;

// Whether a pointer press fires a button at once, or its release over the button does.
enum class ActionMode { Press, Release };

// Toggle buttons of a group exclude each other: pressing one releases the others.
class ButtonGroup {
public:
    BaseButton* get_pressed_button() const;
    std::vector<BaseButton*> get_buttons() const;
    // When false (the default), pressing the pressed button of the group keeps it pressed.
    bool allow_unpress = false;
    Signal<BaseButton*> pressed;

private:
    friend class BaseButton;
    std::vector<Ref<BaseButton>> buttons_;
};

class BaseButton : public Control {
public:
    BaseButton();
    explicit BaseButton(std::string name);
    ~BaseButton() override;

    void set_disabled(bool d);
    bool is_disabled() const { return disabled_; }
    void set_toggle_mode(bool on) { toggle_mode_ = on; }
    bool is_toggle_mode() const { return toggle_mode_; }
    void set_action_mode(ActionMode m) { action_mode_ = m; }
    ActionMode get_action_mode() const { return action_mode_; }
    // Toggle state. Setting it emits `toggled` (and releases the group's others).
    void set_pressed(bool p);
    // The same without any notification.
    void set_pressed_no_signal(bool p);
    bool is_pressed() const { return pressed_; }
    // Held down by a pointer or key right now.
    bool is_pressing() const { return pressing_; }
    void set_button_group(std::shared_ptr<ButtonGroup> g);
    const std::shared_ptr<ButtonGroup>& get_button_group() const { return group_; }

    // A full press as if clicked: toggles in toggle mode, then notifies.
    void press();
    ButtonState get_draw_state() const;

    bool can_take_focus() const override { return Control::can_take_focus() && !disabled_; }
    void _gui_input(InputEvent& ev) override;

    Signal<> pressed;
    Signal<bool> toggled;
    Signal<> button_down;
    Signal<> button_up;

protected:
    void _on_hover_changed() override { queue_redraw(); }
    void _on_focus_changed() override { queue_redraw(); }

private:
    void init();
    void set_pressed_internal(bool p, bool notify);

    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool pressed_ = false;
    bool pressing_ = false;
    ActionMode action_mode_ = ActionMode::Release;
    std::shared_ptr<ButtonGroup> group_;
};

class Button : public BaseButton {
public:
    Button();
    explicit Button(std::string name, std::string text = {});

    void set_text(std::string t);
    const std::string& get_text() const { return text_; }
    void set_icon(TextureRef icon);
    const TextureRef& get_icon() const { return icon_; }
    // Scales the icon to the content height (keeping its aspect) instead of its own size.
    void set_expand_icon(bool on);
    void set_text_alignment(HAlign a);
    HAlign get_text_alignment() const { return align_; }
    void set_font_size(int s);
    int get_font_size() const { return font_size_; }
    void set_icon_separation(float px);

    void set_style(ButtonState s, const StyleBox& box);
    const StyleBox& get_style(ButtonState s) const { return styles_[int(s)]; }
    void set_font_color(ButtonState s, Color c);
    Color get_font_color(ButtonState s) const { return font_colors_[int(s)]; }
    // Copies the five looks and five font colours (and the font size) of another button.
    void copy_looks_from(const Button& other);

    std::string get_display_text() const override { return text_; }
    Vec2 _get_minimum_size() const override;
    void _draw() override;

protected:
    // Where the button's content goes: the state's box less its content margins.
    Rect2 content_rect() const;
    const StyleBox& current_style() const { return styles_[int(get_draw_state())]; }
    float content_width(Vec2 icon) const;
    Vec2 icon_draw_size(float avail_h) const;

private:
    void init_looks();

    std::string text_;
    TextureRef icon_;
    bool expand_icon_ = false;
    HAlign align_ = HAlign::Center;
    int font_size_ = 8;
    float icon_sep_ = 3.0f;
    StyleBox styles_[kButtonStateCount];
    Color font_colors_[kButtonStateCount];
};

}  // namespace eng
