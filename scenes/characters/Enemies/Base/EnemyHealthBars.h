#pragma once
// EnemyHealthBars: the enemy controller's part for its health display. An ordinary enemy has a
// thin floating bar over its head ("EnemyHPBar" with its "Fill"), hidden at full HP and at 0, shown
// by every other change of HP and faded out 2.25 s to 2.57 s after the last one. A boss has the
// boss HUD instead ("BossHUD", a layer at order 25): its name, a bar and "HP / max".
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace eng {
class CanvasLayer;
class ColorRect;
class Label;
class ProgressBar;
class Tween;
}  // namespace eng

namespace game {

class EnemyController;

class EnemyHealthBars {
public:
    static constexpr float BAR_WIDTH = 26.0f;
    static constexpr float BAR_HEIGHT = 2.0f;
    static constexpr int BAR_Z = 120;
    static constexpr eng::Color BAR_BACK{0.05f, 0.05f, 0.06f, 0.92f};
    static constexpr eng::Color BAR_FILL{0.76f, 0.14f, 0.14f, 1.0f};
    static constexpr double BAR_HOLD_SECONDS = 2.25;
    static constexpr double BAR_FADE_SECONDS = 0.32;
    static constexpr float DEFAULT_BAR_Y = -18.0f;
    static constexpr int BOSS_HUD_LAYER = 25;
    static constexpr const char* SHIELD_SUFFIX = "  -  ARCANE SHIELD";

    explicit EnemyHealthBars(EnemyController& owner) : owner_(owner) {}

    // Set-up step 14: the HUD for a boss, the floating bar for every other enemy.
    void create();
    void create_enemy_hp_bar();
    void create_boss_hud();
    // -clamp(half the current frame's height x |scale y| + 6, 15, 29); -18 without an image.
    float hp_bar_y() const;
    void update_enemy_hp_fill(int hp);
    void on_enemy_hp_changed(int hp);
    void on_boss_hp_changed(int hp);
    // The golem's HUD name: its boss name, with the shield suffix while the shield is up.
    void refresh_boss_name(bool shield_up);

    eng::ColorRect* hp_bar() const { return hp_bar_.get(); }
    eng::ColorRect* hp_fill() const { return hp_fill_.get(); }
    eng::CanvasLayer* boss_hud() const { return boss_hud_layer_.get(); }
    eng::Label* boss_name_label() const { return boss_hud_label_.get(); }
    eng::Label* boss_value_label() const { return boss_hud_value_label_.get(); }
    eng::ProgressBar* boss_bar() const { return boss_hud_bar_.get(); }

private:
    EnemyController& owner_;
    eng::Ref<eng::ColorRect> hp_bar_;
    eng::Ref<eng::ColorRect> hp_fill_;
    eng::Ref<eng::Tween> hide_tween_;
    eng::Ref<eng::CanvasLayer> boss_hud_layer_;
    eng::Ref<eng::Label> boss_hud_label_;
    eng::Ref<eng::ProgressBar> boss_hud_bar_;
    eng::Ref<eng::Label> boss_hud_value_label_;
};

}  // namespace game
