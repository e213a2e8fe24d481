#pragma once
// WeaponUI: the small screen layer "UI" under every weapon's root, holding the weapon's
// active-ability icon `AbilityIcon` in the bottom-right corner: the ability's picture, a dark
// radial veil that shrinks clockwise while the ability cools down, a whole-second countdown on
// top, and a short flash when the ability is ready again. A left click or a touch on the icon
// asks the weapon for its ability (`ability_pressed`); the right button reaches the ability
// through the weapon's own input. Which icon shows, and when, is the owning weapon's choice.
// On touch devices the icon stays hidden and lets presses through: the touch controls have
// their own ability button.
#include <string>

#include "engine/core/Signal.h"
#include "engine/core/Tween.h"
#include "engine/math/Color.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/Texture.h"

namespace eng {
class Label;
class TextureProgressBar;
}  // namespace eng

namespace game {

class WeaponUI : public eng::CanvasLayer {
public:
    static constexpr float ICON_SIZE = 28.0f;
    static constexpr float ICON_MARGIN = 10.0f;
    static constexpr const char* TOOLTIP = "Active ability - click / right click";
    static constexpr const char* FALLBACK_FOLDER = "assets/sprites/ui/icons/abilities/";
    static constexpr eng::Color VEIL_TINT{0.08f, 0.09f, 0.1f, 0.76f};
    static constexpr float FLASH_BRIGHTNESS = 1.35f;
    static constexpr double FLASH_SECONDS = 0.18;
    static constexpr double TEXT_SHOWN_ABOVE = 0.05;  // seconds left

    WeaponUI();

    // The fallback picture's file name for an owning weapon's node name.
    static const char* fallback_icon_for(const std::string& weapon_name);

    eng::TextureProgressBar* ability_icon() const;
    eng::Label* cooldown_label() const { return cooldown_label_; }
    double cooldown_left() const { return cooldown_left_; }
    double cooldown_total() const { return cooldown_total_; }
    std::string cooldown_text() const;

    // The veil starts full and runs down evenly over `time` seconds.
    void recharge_ability_animation(double time);
    // Shows a given state of the cooldown at once (callers that count it themselves).
    void set_cooldown_remaining(double left, double total);

    eng::Signal<> ability_pressed;

    void _ready() override;
    void _process(double delta) override;

private:
    void refresh_text();
    void flash();

    eng::Label* cooldown_label_ = nullptr;
    eng::Ref<eng::Tween> cooldown_tween_;
    eng::Ref<eng::Tween> flash_tween_;
    double cooldown_left_ = 0.0;
    double cooldown_total_ = 0.0;
    bool was_cooling_ = false;
};

}  // namespace game
