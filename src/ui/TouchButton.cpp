#include "src/ui/TouchButton.h"

#include "engine/ui/StyleBox.h"

namespace game {

TouchButton::TouchButton(std::string name, eng::TextureRef face)
    : eng::Button(std::move(name)), face_(std::move(face)) {
    set_focus_mode(eng::FocusMode::None);
    // The face is the whole look: the boxes draw nothing and keep the content off the rim.
    eng::StyleBox box = eng::StyleBox::empty();
    box.set_content_margin_all(4.0f);
    for (int s = 0; s < eng::kButtonStateCount; ++s) set_style(eng::ButtonState(s), box);
    button_down.connect([this] { queue_redraw(); });
    button_up.connect([this] { queue_redraw(); });
}

void TouchButton::_draw() {
    if (face_) {
        const bool held = get_draw_state() == eng::ButtonState::Pressed;
        draw_texture_rect(face_, {{}, get_size()}, held ? HELD_TINT : eng::Color{1, 1, 1, 1});
    }
    eng::Button::_draw();
}

}  // namespace game
