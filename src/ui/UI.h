#pragma once
// The heads-up display: the layer "UI" of the in-run scene, a sibling of "Player". It shows the
// health bar with its "hp / max" text, a faint red pulse over the whole screen while health is
// low, the weapon strip (one cell per carried weapon, the equipped one framed; a click or tap
// on a cell equips that weapon) and a short flash of the equipped weapon's name. The in-run
// controller also places its dash bar on this layer, under the health bar.
//
// The HUD follows four signals of the player, which the in-run scene connects when it is built
// (connect_player), so the player's first announcements at its own set-up arrive. It calls the
// player back only to equip a weapon and to read the weapon's name.
//
// The strip relies on the player announcing its weapons in container order at its set-up and
// appending new kinds at the end, so the cell at position i stands for the weapon at i.
//
// Sections: layout and set-up; health and the pulse; the weapon strip; the name flash.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vec2.h"
#include "engine/core/Tween.h"
#include "engine/math/Rect2.h"
#include "engine/render/CanvasLayer.h"
#include "engine/render/Texture.h"

namespace eng {
class ColorRect;
class Control;
class HBoxContainer;
class InputEvent;
class Label;
class TextureProgressBar;
}  // namespace eng

namespace game {

class InventoryItem;
class Player;

class UI : public eng::CanvasLayer {
public:
    static constexpr int LAYER = 80;  // under the in-run overlay

    // The bar value that stands for 0 HP; the bar runs 0 to 100.
    static constexpr int MIN_HEALTH = 23;
    static constexpr double BAR_TWEEN_SECONDS = 0.22;
    // The pulse shows at or below this share of the maximum (and above 0).
    static constexpr double LOW_HP_RATIO = 0.25;
    static constexpr double PULSE_BASE_ALPHA = 0.025;
    static constexpr double PULSE_SWING_ALPHA = 0.045;
    static constexpr double PULSE_RATE = 0.008;  // radians per millisecond
    static constexpr eng::Color LOW_HP_COLOR{0.72f, 0.04f, 0.04f, 1.0f};
    static constexpr eng::Color HP_TEXT_COLOR{0.96f, 0.96f, 0.96f, 1.0f};
    static constexpr eng::Color HP_TEXT_SHADOW{0.0f, 0.0f, 0.0f, 0.95f};
    static constexpr int HP_TEXT_FONT_SIZE = 7;

    // Where things sit: the bar over the dash bar (13, 28, 64 x 3), same left edge and width.
    static constexpr eng::Rect2 HEALTH_BAR_RECT{{13.0f, 16.0f}, {64.0f, 10.0f}};
    static constexpr const char* BAR_UNDER = "assets/sprites/ui/hud/health_under.png";
    static constexpr const char* BAR_PROGRESS = "assets/sprites/ui/hud/health_progress.png";
    static constexpr const char* BAR_OVER = "assets/sprites/ui/hud/health_over.png";
    // The strip's panel under the dash bar, and the name flash to the right of the health bar,
    // clear of the toast line (y 63 to 81) and of the touch buttons at the bottom.
    static constexpr eng::Vec2 STRIP_POSITION{13.0f, 34.0f};
    static constexpr float STRIP_SEPARATION = 2.0f;
    static constexpr eng::Rect2 WEAPON_NAME_RECT{{82.0f, 16.0f}, {150.0f, 10.0f}};
    static constexpr int WEAPON_NAME_FONT_SIZE = 8;
    static constexpr double NAME_HOLD_SECONDS = 0.85;
    static constexpr double NAME_FADE_SECONDS = 0.32;

    UI();
    ~UI() override;

    // Wires the player's four signals to the handlers below and keeps the player as the one the
    // HUD reads and calls (else the first member of the group "player" is asked).
    void connect_player(Player& player);

    // --- the handlers ---
    void _on_Player_hp_changed(int new_hp);
    void _on_Player_weapon_switched(int prev_index, int new_index);
    void _on_Player_weapon_picked_up(eng::TextureRef weapon_texture);
    void _on_Player_weapon_dropped(int index);
    // A left-button or touch press on a cell equips the weapon at the cell's place in the strip.
    void _on_inventory_item_gui_input(eng::InputEvent& event, InventoryItem* cell);

    // --- pure rules ---
    // 23 + int(77 x hp / max_hp), max_hp read as at least 1.
    static int bar_value_for(int hp, int max_hp);
    // The overlay's opacity at a low-health ratio and a millisecond clock reading.
    static double pulse_alpha(double ratio, uint64_t msec);

    // --- state, for the in-run scene and tests ---
    int max_hp() const { return max_hp_; }
    double low_hp_ratio() const { return low_hp_ratio_; }
    eng::TextureProgressBar* health_bar() const;
    eng::Label* hp_text() const;
    eng::ColorRect* low_hp_feedback() const;
    bool bar_tween_running() const;
    eng::HBoxContainer* strip_box() const;
    eng::Control* strip_panel() const;
    eng::Label* weapon_name() const;
    int cell_count() const;
    InventoryItem* cell(int index) const;
    bool name_flash_running() const;

    void _ready() override;
    void _process(double delta) override;

private:
    Player* player() const;
    void _update_health_bar(double value);
    void _show_current_weapon_name();
    void hide_weapon_name();
    void refresh_strip_panel();

    int max_hp_ = 100;
    double low_hp_ratio_ = 1.0;
    eng::Ref<Player> player_;
    eng::Ref<eng::ColorRect> low_hp_feedback_;
    eng::Ref<eng::Label> hp_text_;
    eng::Ref<eng::Tween> bar_tween_;
    eng::Ref<eng::Tween> name_tween_;
};

}  // namespace game
