#include "src/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureProgressBar.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/Player.h"

namespace game {

namespace {

constexpr const char* kHealthBar = "HealthBar";
constexpr const char* kLowHp = "LowHPFeedback";
constexpr const char* kHpText = "HpText";

eng::TextureRef hud_texture(const char* path) {
    return eng::resource_exists(path) ? eng::load_texture(path) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout and set-up

// The HUD's own scene: the health bar.
UI::UI() : eng::CanvasLayer("UI") {
    layer = LAYER;
    auto* bar = add_child_new<eng::TextureProgressBar>(kHealthBar);
    bar->set_min(0.0);
    bar->set_max(100.0);
    bar->set_step(0.0);
    bar->set_value(100.0);
    bar->set_position(HEALTH_BAR_RECT.position);
    bar->set_size(HEALTH_BAR_RECT.size);
    bar->set_mouse_filter(eng::MouseFilter::Ignore);
    bar->set_under_texture(hud_texture(BAR_UNDER));
    bar->set_progress_texture(hud_texture(BAR_PROGRESS));
    bar->set_over_texture(hud_texture(BAR_OVER));
}

UI::~UI() = default;

void UI::connect_player(Player& p) {
    player_ = &p;
    p.hp_changed.connect([this](int hp) { _on_Player_hp_changed(hp); }, this);
}

Player* UI::player() const {
    if (Player* p = player_.get()) return p;
    return links::player(this);
}

eng::TextureProgressBar* UI::health_bar() const {
    return get_node_as<eng::TextureProgressBar>(kHealthBar);
}
eng::Label* UI::hp_text() const {
    return hp_text_.get();
}
eng::ColorRect* UI::low_hp_feedback() const {
    return low_hp_feedback_.get();
}
bool UI::bar_tween_running() const {
    eng::Tween* t = bar_tween_.get();
    return t && t->is_running();
}

void UI::_ready() {
    // The red veil, behind everything else of the HUD, letting every pointer event through.
    auto veil = std::make_unique<eng::ColorRect>(kLowHp, LOW_HP_COLOR);
    veil->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    veil->set_mouse_filter(eng::MouseFilter::Ignore);
    veil->modulate.a = 0.0f;
    auto* veil_raw = static_cast<eng::ColorRect*>(add_child(std::move(veil)));
    move_child(veil_raw, 0);
    low_hp_feedback_ = veil_raw;

    if (eng::TextureProgressBar* bar = health_bar()) {
        auto text = std::make_unique<eng::Label>(kHpText);
        text->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
        text->set_horizontal_alignment(eng::HAlign::Center);
        text->set_vertical_alignment(eng::VAlign::Center);
        text->set_font_size(HP_TEXT_FONT_SIZE);
        text->set_font_color(HP_TEXT_COLOR);
        text->set_shadow_color(HP_TEXT_SHADOW);
        text->set_shadow_offset({1, 1});
        text->set_mouse_filter(eng::MouseFilter::Ignore);
        hp_text_ = static_cast<eng::Label*>(bar->add_child(std::move(text)));
    }

    if (Player* p = player()) {
        max_hp_ = std::max(1, p->max_hp);
        _on_Player_hp_changed(p->get_hp());
    }
}

// ---------------------------------------------------------------------------------------------
// Health and the pulse

int UI::bar_value_for(int hp, int max_hp) {
    const int64_t m = std::max(1, max_hp);
    return MIN_HEALTH + static_cast<int>(int64_t{100 - MIN_HEALTH} * hp / m);
}

double UI::pulse_alpha(double ratio, uint64_t msec) {
    if (ratio <= 0.0 || ratio > LOW_HP_RATIO) return 0.0;
    const double swing = (std::sin(static_cast<double>(msec) * PULSE_RATE) + 1.0) / 2.0;
    return PULSE_BASE_ALPHA + PULSE_SWING_ALPHA * swing;
}

void UI::_on_Player_hp_changed(int new_hp) {
    if (Player* p = player()) max_hp_ = std::max(1, p->max_hp);
    _update_health_bar(bar_value_for(new_hp, max_hp_));
    low_hp_ratio_ = std::clamp(static_cast<double>(new_hp) / max_hp_, 0.0, 1.0);
    if (eng::Label* text = hp_text()) {
        char line[48];
        std::snprintf(line, sizeof line, "%d / %d", new_hp, max_hp_);
        text->set_text(line);
    }
}

void UI::_update_health_bar(double value) {
    eng::TextureProgressBar* bar = health_bar();
    if (!bar) return;
    if (eng::Tween* t = bar_tween_.get()) t->kill();
    bar_tween_ = nullptr;
    eng::SceneTree* tree = get_tree();
    if (!tree || tree->is_paused()) {
        bar->set_value(value);
        return;
    }
    eng::Tween* tween = tree->create_tween(this);
    tween->tween_property<double>(
        bar, [bar] { return bar->get_value(); }, [bar](double v) { bar->set_value(v); }, value,
        BAR_TWEEN_SECONDS);
    tween->ease(eng::Ease::QuintOut);
    bar_tween_ = tween;
}

void UI::_process(double) {
    if (eng::ColorRect* veil = low_hp_feedback())
        veil->modulate.a = static_cast<float>(pulse_alpha(low_hp_ratio_, eng::OS::get().ticks_msec()));
}

}  // namespace game
