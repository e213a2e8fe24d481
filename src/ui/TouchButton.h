#pragma once
// A button of the touch controls: its round face picture fills its rectangle, with the button's
// icon and text drawn over it; the face dims while a finger holds the button. It takes no focus
// and is never bound to the interface sounds.
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"

namespace game {

class TouchButton : public eng::Button {
public:
    // The face while held: a little darker, so the press shows under the thumb.
    static constexpr eng::Color HELD_TINT{0.7f, 0.7f, 0.7f, 1.0f};

    TouchButton(std::string name, eng::TextureRef face);

    const eng::TextureRef& face() const { return face_; }
    void _draw() override;

private:
    eng::TextureRef face_;
};

}  // namespace game
