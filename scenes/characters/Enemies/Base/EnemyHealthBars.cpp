/*
 * Builds one of two health displays for an enemy and keeps it current through the owner's
 * hp_changed signal. The nodes are handed to the owner as children, while this part keeps
 * references that its update methods check before use. Creation fills in the current HP itself,
 * since the signal only reports later changes. The floating bar also manages its own visibility
 * with a tween that each qualifying change restarts.
 */
#include "scenes/characters/Enemies/Base/EnemyHealthBars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

namespace {
constexpr float kStripTop = 5.0f, kStripBottom = 34.0f;
constexpr float kColumnWidth = 220.0f, kColumnHeight = 30.0f;
constexpr float kBossBarHeight = 12.0f;
constexpr int kBossNameFont = 10, kBossValueFont = 8;
constexpr eng::Color kBossBarBack{0.08f, 0.08f, 0.09f, 0.92f};
constexpr eng::Color kBossBarBorder{0.22f, 0.22f, 0.25f, 1.0f};
constexpr eng::Color kBossBarFill{0.7f, 0.16f, 0.16f, 1.0f};
constexpr eng::Color kBossValueColour{1.0f, 0.95f, 0.95f, 1.0f};

std::string hp_text(int hp, int max_hp) {
    // 48 bytes suffice: two 32-bit ints take at most 11 characters each, plus the separator and
    // the terminator.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d / %d", hp, max_hp);
    return buf;
}
}  // namespace

void EnemyHealthBars::create() {
    if (owner_._is_boss_kind())
        create_boss_hud();
    else
        create_enemy_hp_bar();
}

// Measures the frame showing at the time of the call. The bar's position is set from it once, at
// creation, and does not follow later frames.
float EnemyHealthBars::hp_bar_y() const {
    const eng::AnimatedSprite2D* s = owner_.animated_sprite();
    if (!s || !s->get_sprite_frames()) return DEFAULT_BAR_Y;
    const auto& frames = *s->get_sprite_frames();
    const int count = frames.get_frame_count(s->get_animation());
    if (count == 0) return DEFAULT_BAR_Y;
    // The frame index is clamped because the sprite's current frame may lie outside the
    // animation's range; the zero count was ruled out above, which keeps the clamp's bounds in
    // order.
    eng::TextureRef tex = frames.get_frame_texture(s->get_animation(), std::clamp(s->get_frame(), 0, count - 1));
    if (!tex) return DEFAULT_BAR_Y;
    // Negative y is up. A 32 px frame at scale 1 gives 16 + 6 = 22, so y is -22; a 64 px frame
    // gives 38, held to 29, and a 16 px one gives 14, raised to 15.
    return -std::clamp(tex->get_height() * 0.5f * std::fabs(s->scale.y) + 6.0f, 15.0f, 29.0f);
}

void EnemyHealthBars::create_enemy_hp_bar() {
    // A second call must stop here, or it would add another bar and another hp_changed connection.
    if (hp_bar_) return;
    auto bar = std::make_unique<eng::ColorRect>("EnemyHPBar", BAR_BACK);
    bar->set_position({-BAR_WIDTH / 2, hp_bar_y()});
    bar->set_size({BAR_WIDTH, BAR_HEIGHT});
    bar->set_mouse_filter(eng::MouseFilter::Ignore);
    bar->z_index = BAR_Z;
    // Starts transparent rather than hidden, since showing and fading work on alpha alone.
    bar->modulate.a = 0.0f;
    auto* fill = bar->add_child_new<eng::ColorRect>("Fill", BAR_FILL);
    fill->set_position({0, 0});
    fill->set_size({BAR_WIDTH, BAR_HEIGHT});
    fill->set_mouse_filter(eng::MouseFilter::Ignore);
    // add_child takes over ownership, so only the returned pointer may be used from here on; fill
    // stays valid because the move hands over the node without relocating it.
    hp_bar_ = static_cast<eng::ColorRect*>(owner_.add_child(std::move(bar)));
    hp_fill_ = fill;
    update_enemy_hp_fill(owner_.get_hp());
    owner_.hp_changed.connect([this](int hp) { on_enemy_hp_changed(hp); }, &owner_);
}

void EnemyHealthBars::update_enemy_hp_fill(int hp) {
    eng::ColorRect* fill = hp_fill_.get();
    if (!fill) return;
    // The division is done in double with a divisor of at least 1, so a maximum of 0 is harmless,
    // and the clamp keeps overheal or negative HP inside the bar. With 30 of 80 HP the ratio is
    // 0.375 and the fill 9.75 px wide.
    const double ratio = std::clamp(static_cast<double>(hp) / std::max(1, owner_.max_hp), 0.0, 1.0);
    fill->set_size({static_cast<float>(BAR_WIDTH * ratio), BAR_HEIGHT});
}

void EnemyHealthBars::on_enemy_hp_changed(int hp) {
    // The fill is updated before the early return, so its width is right even when the bar is not
    // shown.
    update_enemy_hp_fill(hp);
    eng::ColorRect* bar = hp_bar_.get();
    eng::SceneTree* tree = owner_.get_tree();
    // A change to 0 or to full HP neither shows the bar nor restarts a fade that is already
    // running.
    if (!bar || !tree || hp <= 0 || hp >= owner_.max_hp) return;
    // The old tween has to go first, or its fade would dim the bar during the new hold.
    if (eng::Tween* running = hide_tween_.get()) running->kill();
    bar->modulate.a = 1.0f;
    eng::Tween* t = tree->create_tween(bar);
    t->tween_interval(BAR_HOLD_SECONDS);
    t->tween_property_from<float>(bar, [bar](float a) { bar->modulate.a = a; }, 1.0f, 0.0f, BAR_FADE_SECONDS)
        .ease(eng::Ease::QuadIn);
    hide_tween_ = t;
}

void EnemyHealthBars::create_boss_hud() {
    if (boss_hud_layer_) return;
    auto layer = std::make_unique<eng::CanvasLayer>("BossHUD");
    layer->layer = BOSS_HUD_LAYER;

    auto* strip = layer->add_child_new<eng::Control>("Strip");
    // The strip spans the screen's width, and the column's anchors at its middle with offsets of
    // plus and minus half its size keep the HUD centred at any width.
    strip->set_anchors(0, 0, 1, 0);
    strip->set_offsets(0, kStripTop, 0, kStripBottom);
    strip->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* column = strip->add_child_new<eng::Control>("Column");
    column->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    column->set_offsets(-kColumnWidth / 2, -kColumnHeight / 2, kColumnWidth / 2, kColumnHeight / 2);
    column->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* name = column->add_child_new<eng::Label>("BossName", owner_._boss_display_name());
    name->set_position({0, 0});
    // The name gets 30 - 12 - 2 = 16 px, which leaves a 2 px gap above the bar at y 18.
    name->set_size({kColumnWidth, kColumnHeight - kBossBarHeight - 2});
    name->set_horizontal_alignment(eng::HAlign::Center);
    name->set_vertical_alignment(eng::VAlign::Center);
    name->set_font_size(kBossNameFont);
    name->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* bar = column->add_child_new<eng::ProgressBar>("BossHPBar");
    bar->set_position({0, kColumnHeight - kBossBarHeight});
    bar->set_size({kColumnWidth, kBossBarHeight});
    bar->set_custom_minimum_size({kColumnWidth, kBossBarHeight});
    bar->set_mouse_filter(eng::MouseFilter::Ignore);
    eng::StyleBox back;
    back.bg_color = kBossBarBack;
    for (float& w : back.border_width) w = 1.0f;
    back.border_color = kBossBarBorder;
    eng::StyleBox fill;
    fill.bg_color = kBossBarFill;
    bar->set_styles(back, fill);
    bar->set_min(0);
    bar->set_max(owner_.max_hp);
    bar->set_value(owner_.get_hp());

    auto* value = bar->add_child_new<eng::Label>("BossHPValue", hp_text(owner_.get_hp(), owner_.max_hp));
    value->set_anchors(0, 0, 1, 1);
    value->set_offsets(0, 0, 0, 0);
    value->set_horizontal_alignment(eng::HAlign::Center);
    value->set_vertical_alignment(eng::VAlign::Center);
    value->set_font_size(kBossValueFont);
    value->set_font_color(kBossValueColour);
    value->set_shadow_color({0, 0, 0, 0.95f});
    value->set_shadow_offset({1, 1});
    value->set_mouse_filter(eng::MouseFilter::Ignore);

    // These references are what the update methods work through; until they are set, those methods
    // do nothing.
    boss_hud_label_ = name;
    boss_hud_bar_ = bar;
    boss_hud_value_label_ = value;
    boss_hud_layer_ = static_cast<eng::CanvasLayer*>(owner_.add_child(std::move(layer)));
    owner_.hp_changed.connect([this](int hp) { on_boss_hp_changed(hp); }, &owner_);
}

void EnemyHealthBars::on_boss_hp_changed(int hp) {
    if (eng::ProgressBar* bar = boss_hud_bar_.get()) {
        // The maximum is read again on each change, so one altered after the HUD was built appears
        // with the next hp_changed.
        bar->set_max(owner_.max_hp);
        bar->set_value(hp);
    }
    if (eng::Label* value = boss_hud_value_label_.get()) value->set_text(hp_text(hp, owner_.max_hp));
}

void EnemyHealthBars::refresh_boss_name(bool shield_up) {
    eng::Label* name = boss_hud_label_.get();
    if (!name) return;
    // Built afresh from the boss name each time, so the suffix cannot pile up and disappears once
    // shield_up is false. The comparison below skips the label when nothing changed, which makes
    // frequent calls cheap.
    std::string text = owner_._boss_display_name();
    if (shield_up) text += SHIELD_SUFFIX;
    if (name->get_text() != text) name->set_text(text);
}

}  // namespace game
