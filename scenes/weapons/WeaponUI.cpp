/*
 * Shows a weapon's ability icon and its cooldown. The constructor makes the icon so that it exists
 * before the layer enters the scene, and _ready dresses it and adds the countdown label. The
 * cooldown runs on two tracks: a tween drives the veil on the icon, while _process counts down the
 * seconds for the text and sets off the flash at the end. Presses are passed on as a signal, and
 * nothing here checks whether the ability is ready.
 */
#include "scenes/weapons/WeaponUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/os/OS.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureProgressBar.h"
#include "scenes/ui/Theme.h"

namespace game {

namespace {

constexpr const char* kIconNode = "AbilityIcon";

bool ends_with(const std::string& s, const std::string& tail) {
    // The size test comes first, since otherwise the subtraction would wrap round for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool on_touch_device() {
    return eng::OS::get().has_feature("mobile");
}

}  // namespace

WeaponUI::WeaponUI() : eng::CanvasLayer("UI") {
    auto* icon = add_child_new<eng::TextureProgressBar>(kIconNode);
    icon->set_min(0.0);
    icon->set_max(100.0);
    icon->set_step(0.0);
}

// Names are matched exactly, so any other name, including an empty one, gets the swing picture.
const char* WeaponUI::fallback_icon_for(const std::string& weapon_name) {
    if (weapon_name == "Crossbow" || weapon_name == "StaffWater") return "iceB.png";
    if (weapon_name == "StaffFire") return "fireB.png";
    if (weapon_name == "StaffEarth") return "magicB.png";
    if (weapon_name == "StaffLightning") return "lightningB.png";
    return "swingB.png";
}

eng::TextureProgressBar* WeaponUI::ability_icon() const {
    return get_node_as<eng::TextureProgressBar>(kIconNode);
}

void WeaponUI::_ready() {
    eng::TextureProgressBar* icon = ability_icon();
    if (!icon) return;
    icon->set_anchors_preset(eng::LayoutPreset::BottomRight);
    // Offsets count from the bottom-right corner: -38 to -10 on both axes gives a 28 px square
    // with a 10 px margin.
    icon->set_offsets(-(ICON_SIZE + ICON_MARGIN), -(ICON_SIZE + ICON_MARGIN), -ICON_MARGIN, -ICON_MARGIN);
    icon->stretch = true;
    icon->set_mouse_filter(eng::MouseFilter::Stop);
    icon->set_focus_mode(eng::FocusMode::None);
    icon->set_tooltip_text(TOOLTIP);
    icon->set_value(0.0);
    icon->fill_mode = eng::FillMode::Clockwise;
    icon->radial_initial_angle = 0.0f;  // straight up
    icon->radial_fill_degrees = 360.0f;

    // The scene's picture, else the owner's fallback; the veil is the same picture, darkened.
    eng::TextureRef picture = icon->get_under_texture();
    // A missing picture and the plain white one both count as unset. If the fallback does not
    // load, the picture stays as it was.
    if (!picture || ends_with(picture->resource_path(), "/white.png")) {
        const std::string owner = get_parent() ? get_parent()->get_name() : "";
        if (eng::TextureRef fallback = eng::load_texture(std::string(FALLBACK_FOLDER) + fallback_icon_for(owner)))
            picture = fallback;
    }
    icon->set_under_texture(picture);
    icon->set_progress_texture(picture);
    icon->tint_under = eng::Color(1, 1, 1, 1);
    icon->tint_progress = VEIL_TINT;

    if (on_touch_device()) {
        icon->hide();
        icon->set_mouse_filter(eng::MouseFilter::Ignore);
    }

    icon->gui_input.connect(
        [this](eng::InputEvent& ev) {
            const bool left = ev.type == eng::InputEventType::MouseButton && ev.button == eng::MouseButton::Left;
            const bool touch = ev.type == eng::InputEventType::ScreenTouch;
            // Reacts to the press and not the release, so one click asks for the ability once.
            if (!ev.pressed || !(left || touch)) return;
            ability_pressed.emit();
            ev.handled = true;
        },
        this);

    auto label = std::make_unique<eng::Label>("CooldownText");
    label->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    label->set_horizontal_alignment(eng::HAlign::Center);
    label->set_vertical_alignment(eng::VAlign::Center);
    label->set_font_size(8);
    label->set_font_color(theme::ABILITY_COUNTDOWN);
    label->set_shadow_color(theme::ABILITY_COUNTDOWN_SHADOW);
    label->set_mouse_filter(eng::MouseFilter::Ignore);
    // The icon takes ownership of the label and the member is a plain pointer to it. It is null
    // until here, which is why refresh_text tests it.
    cooldown_label_ = static_cast<eng::Label*>(icon->add_child(std::move(label)));
    // Fills in the text of a cooldown that was started before the label existed.
    refresh_text();
}

std::string WeaponUI::cooldown_text() const {
    // Rounds up, so 2.1 s left shows "3" and the last second shows "1"; at 0.05 s or less the text
    // is empty.
    if (cooldown_left_ <= TEXT_SHOWN_ABOVE) return "";
    return std::to_string(static_cast<int>(std::ceil(cooldown_left_)));
}

void WeaponUI::refresh_text() {
    if (cooldown_label_) cooldown_label_->set_text(cooldown_text());
}

void WeaponUI::recharge_ability_animation(double time) {
    // The earlier tween has to go first, or two of them would write the icon's value at once.
    if (eng::Tween* t = cooldown_tween_.get()) t->kill();
    cooldown_tween_ = nullptr;
    eng::TextureProgressBar* icon = ability_icon();
    if (icon) icon->set_value(100.0);
    cooldown_left_ = std::max(0.0, time);
    // The lower bound of 0.01 keeps the total above zero. With a time of 0 nothing is left to
    // count, yet the total is still 0.01.
    cooldown_total_ = std::max(0.01, time);
    refresh_text();
    // Outside the tree no tween can be made, so the veil stays full while the seconds are already
    // set.
    if (!icon || !get_tree()) return;
    eng::Tween* tween = get_tree()->create_tween(this);
    tween->tween_property_from<double>(
        icon, [icon](double v) { icon->set_value(v); }, 100.0, 0.0, std::max(0.01, time));
    cooldown_tween_ = tween;
}

// Sets veil and text directly, without a tween: 3 s left of 12 gives a veil of 25. When nothing is
// left the division is skipped and the veil is 0.
void WeaponUI::set_cooldown_remaining(double left, double total) {
    cooldown_left_ = std::max(0.0, left);
    cooldown_total_ = std::max(0.01, total);
    if (eng::TextureProgressBar* icon = ability_icon())
        icon->set_value(cooldown_left_ > 0.0 ? std::clamp(left / total, 0.0, 1.0) * 100.0 : 0.0);
    refresh_text();
}

void WeaponUI::flash() {
    eng::TextureProgressBar* icon = ability_icon();
    if (on_touch_device() || !icon || !icon->is_visible() || !get_tree()) return;
    // Stops a flash still running so that the new one fades alone from full brightness back to
    // white.
    if (eng::Tween* t = flash_tween_.get()) t->kill();
    const eng::Color bright(FLASH_BRIGHTNESS, FLASH_BRIGHTNESS, FLASH_BRIGHTNESS, 1.0f);
    icon->modulate = bright;
    eng::Tween* tween = get_tree()->create_tween(this);
    tween->tween_property_from<eng::Color>(
        icon, [icon](eng::Color c) { icon->modulate = c; }, bright, eng::Color(1, 1, 1, 1), FLASH_SECONDS);
    flash_tween_ = tween;
}

void WeaponUI::_process(double delta) {
    if (cooldown_left_ > 0.0) {
        cooldown_left_ = std::max(0.0, cooldown_left_ - delta);
        refresh_text();
        // Remembers that a cooldown was running, so the flash comes once, on the frame after the
        // count reaches zero, and not on every idle frame.
        was_cooling_ = true;
    } else if (was_cooling_) {
        was_cooling_ = false;
        refresh_text();
        flash();
    }
}

}  // namespace game
