/*
 * Shows a hit's amount as a text node that animates and then frees itself. spawn adds the node to
 * the scene and sets its position before starting the animation, because start_animation takes the
 * current position as the foot of the rise. After that _process derives position, scale and alpha
 * from elapsed_ alone.
 */
#include "scenes/characters/DamageNumber.h"

#include <algorithm>

#include "engine/core/Tween.h"
#include "scenes/links/InRunScene.h"
#include "scenes/ui/Theme.h"

namespace game {

DamageNumber::Style DamageNumber::style_for(bool player, int amount) {
    // Tested before the amount, so even a hit of 35 on the player keeps size 9 and no settling.
    if (player) return {9, theme::DAMAGE_ON_PLAYER, 1.0f};
    if (amount >= HEAVY_HIT_HP) return {11, theme::DAMAGE_ON_OTHER, 1.22f};
    return {9, theme::DAMAGE_ON_OTHER, 1.0f};
}

DamageNumber* DamageNumber::spawn(eng::Node* from, eng::Vec2 character_position, int amount, bool player) {
    if (amount <= 0) return nullptr;
    auto* n = static_cast<DamageNumber*>(
        links::add_to_scene(from, std::make_unique<DamageNumber>(std::to_string(amount), style_for(player, amount))));
    if (!n) return nullptr;
    n->set_global_position(character_position + OFFSET);
    n->start_animation();
    return n;
}

DamageNumber::DamageNumber(std::string text, Style style)
    : eng::Node2D("DamageNumber"), text_(std::move(text)), style_(style) {
    z_index = DRAW_ORDER;
    z_as_relative = false;
    scale = {style_.start_scale, style_.start_scale};
}

void DamageNumber::_draw() {
    // The shadow is drawn first, one pixel right and down, so the coloured text lies over it.
    draw_string({1.0f, 1.0f}, text_, style_.font_size, theme::DAMAGE_SHADOW);
    draw_string({0.0f, 0.0f}, text_, style_.font_size, style_.color);
}

void DamageNumber::start_animation() {
    start_ = position;
    elapsed_ = 0.0;
}

void DamageNumber::_process(double delta) {
    // Until the start, start_ is not set, and moving would pull the number away from its place.
    if (elapsed_ < 0.0) return;
    elapsed_ += delta;
    auto progress = [this](double from, double seconds) {
        return std::clamp((elapsed_ - from) / seconds, 0.0, 1.0);
    };
    const eng::Vec2 top = start_ - eng::Vec2{0.0f, RISE_PX};
    position = eng::tween_lerp(start_, top, eng::apply_ease(eng::Ease::QuadOut, progress(0.0, RISE_SECONDS)));
    if (style_.start_scale != 1.0f) {
        const float s = eng::tween_lerp(style_.start_scale, 1.0f,
                                        eng::apply_ease(eng::Ease::BackOut, progress(0.0, SETTLE_SECONDS)));
        scale = {s, s};
    }
    // The fade is the longest: the number goes when it ends.
    const double fade = progress(FADE_DELAY_SECONDS, FADE_SECONDS);
    modulate.a = eng::tween_lerp(1.0f, 0.0f, fade);
    if (fade >= 1.0) queue_free();
}

}  // namespace game
