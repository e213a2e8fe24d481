#include "scenes/characters/DamageNumber.h"

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "scenes/links/InRunScene.h"
#include "scenes/ui/Theme.h"

namespace game {

DamageNumber::Style DamageNumber::style_for(bool player, int amount) {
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
    draw_string({1.0f, 1.0f}, text_, style_.font_size, theme::DAMAGE_SHADOW);
    draw_string({0.0f, 0.0f}, text_, style_.font_size, style_.color);
}

void DamageNumber::start_animation() {
    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    eng::Vec2 top = position - eng::Vec2{0.0f, RISE_PX};
    eng::Tween& motion = *tree->create_tween(this);
    motion.set_parallel();
    motion
        .tween_property<eng::Vec2>(
            this, [this] { return position; }, [this](eng::Vec2 p) { position = p; }, top, RISE_SECONDS)
        .ease(eng::Ease::QuadOut);
    if (style_.start_scale != 1.0f)
        motion
            .tween_property<eng::Vec2>(
                this, [this] { return scale; }, [this](eng::Vec2 s) { scale = s; }, eng::Vec2{1.0f, 1.0f},
                SETTLE_SECONDS)
            .ease(eng::Ease::BackOut);
    // The fade is the longest of the three: the number goes when it ends.
    eng::Tween& fade = *tree->create_tween(this);
    fade.tween_interval(FADE_DELAY_SECONDS);
    fade.tween_property<float>(
        this, [this] { return modulate.a; }, [this](float a) { modulate.a = a; }, 0.0f, FADE_SECONDS);
    fade.tween_callback([this] { queue_free(); });
}

}  // namespace game
