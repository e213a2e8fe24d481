/*
 * Shows the player's health, carried weapons and current weapon name, driven by the player's
 * signals. The constructor builds the fixed nodes; _ready adds the red veil and the health text,
 * then takes a first health reading. A health change moves the bar and stores a ratio, from which
 * _process sets the veil's opacity every frame. Strip cells are matched to weapons by position
 * alone, so pick-ups append a cell, drops remove one by index, and a tap sends the cell's current
 * index to the player.
 */
#include "src/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/os/OS.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureProgressBar.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/items/InventoryItem.h"
#include "scenes/links/Player.h"
#include "scenes/ui/Theme.h"
#include "src/ui/StripPanel.h"

namespace game {

namespace {

constexpr const char* kHealthBar = "HealthBar";
constexpr const char* kLowHp = "LowHPFeedback";
constexpr const char* kHpText = "HpText";
constexpr const char* kStripPanel = "StripPanel";
constexpr const char* kStripBox = "StripPanel/StripBox";
constexpr const char* kWeaponName = "WeaponName";

// A missing picture gives a null texture instead of a load attempt.
eng::TextureRef hud_texture(const char* path) {
    return eng::resource_exists(path) ? eng::load_texture(path) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout and set-up

// The HUD's own scene: the health bar, the strip's box in its panel and the weapon's name.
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

    auto* panel = add_child_new<StripPanel>(kStripPanel);
    panel->set_position(STRIP_POSITION);
    panel->hide();  // until the first cell
    auto* box = panel->add_child_new<eng::HBoxContainer>("StripBox");
    box->set_separation(STRIP_SEPARATION);
    box->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* name = add_child_new<eng::Label>(kWeaponName);
    name->set_position(WEAPON_NAME_RECT.position);
    name->set_size(WEAPON_NAME_RECT.size);
    name->set_vertical_alignment(eng::VAlign::Center);
    name->set_font_size(WEAPON_NAME_FONT_SIZE);
    name->set_font_color(theme::HUD_WEAPON_NAME);
    name->set_shadow_color(theme::HUD_WEAPON_NAME_SHADOW);
    name->set_shadow_offset({1, 1});
    name->set_mouse_filter(eng::MouseFilter::Ignore);
}

UI::~UI() = default;

// Call it once per player: each call adds another set of handlers, and a doubled pick-up handler
// would add two cells for one weapon.
void UI::connect_player(Player& p) {
    player_ = &p;
    p.hp_changed.connect([this](int hp) { _on_Player_hp_changed(hp); }, this);
    p.weapon_switched.connect([this](int prev, int next) { _on_Player_weapon_switched(prev, next); }, this);
    p.weapon_picked_up.connect([this](eng::TextureRef t) { _on_Player_weapon_picked_up(std::move(t)); }, this);
    p.weapon_dropped.connect([this](int index) { _on_Player_weapon_dropped(index); }, this);
}

// Prefers the connected player and falls back on the scene link when there is none. The result can
// still be null, so callers check it.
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
eng::HBoxContainer* UI::strip_box() const {
    return get_node_as<eng::HBoxContainer>(kStripBox);
}
eng::Control* UI::strip_panel() const {
    return get_node_as<eng::Control>(kStripPanel);
}
eng::Label* UI::weapon_name() const {
    return get_node_as<eng::Label>(kWeaponName);
}
int UI::cell_count() const {
    eng::HBoxContainer* box = strip_box();
    return box ? static_cast<int>(box->get_child_count()) : 0;
}
// Null for an index outside the row, and also for a child that is not an InventoryItem.
InventoryItem* UI::cell(int index) const {
    eng::HBoxContainer* box = strip_box();
    if (!box || index < 0 || index >= cell_count()) return nullptr;
    return dynamic_cast<InventoryItem*>(box->get_child(static_cast<size_t>(index)));
}
bool UI::name_flash_running() const {
    eng::Tween* t = name_tween_.get();
    return t && t->is_running();
}

void UI::_ready() {
    // The red veil, behind everything else of the HUD, letting every pointer event through.
    auto veil = std::make_unique<eng::ColorRect>(kLowHp, LOW_HP_COLOR);
    veil->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    veil->set_mouse_filter(eng::MouseFilter::Ignore);
    veil->modulate.a = 0.0f;
    // add_child takes over ownership, so the pointer it returns is the one to keep using.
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

    // Reads the health directly, since no signal need arrive before the first change. It comes
    // after the label is made so that the handler can fill in its text.
    if (Player* p = player()) {
        max_hp_ = std::max(1, p->max_hp);
        _on_Player_hp_changed(p->get_hp());
    }
    hide_weapon_name();
}

// ---------------------------------------------------------------------------------------------
// Health and the pulse

int UI::bar_value_for(int hp, int max_hp) {
    // At least 1, so a max_hp of 0 cannot divide by zero. The 64-bit type keeps the product below
    // from overflowing with large hp values.
    const int64_t m = std::max(1, max_hp);
    return MIN_HEALTH + static_cast<int>(int64_t{100 - MIN_HEALTH} * hp / m);
}

double UI::pulse_alpha(double ratio, uint64_t msec) {
    // A ratio of exactly 0 gives no pulse, while one of exactly LOW_HP_RATIO still does.
    if (ratio <= 0.0 || ratio > LOW_HP_RATIO) return 0.0;
    // Shifts the sine from -1..1 to 0..1, so the alpha runs from PULSE_BASE_ALPHA up to that plus
    // PULSE_SWING_ALPHA. At msec 0 the sine is 0 and swing is 0.5, the middle of the range.
    const double swing = (std::sin(static_cast<double>(msec) * PULSE_RATE) + 1.0) / 2.0;
    return PULSE_BASE_ALPHA + PULSE_SWING_ALPHA * swing;
}

void UI::_on_Player_hp_changed(int new_hp) {
    // The maximum is read again at every change, so a raised maximum shows with the next signal.
    // Without a player the last known one stays in use.
    if (Player* p = player()) max_hp_ = std::max(1, p->max_hp);
    _update_health_bar(bar_value_for(new_hp, max_hp_));
    // Only the ratio is clamped; the text shows the raw number. With a maximum of 100, an hp of -5
    // gives ratio 0 and the text "-5 / 100".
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
    // The running tween goes first, or two tweens would write to the bar at once.
    if (eng::Tween* t = bar_tween_.get()) t->kill();
    bar_tween_ = nullptr;
    eng::SceneTree* tree = get_tree();
    // With no tree, or a paused one, the bar jumps straight to the value instead of animating.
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

// ---------------------------------------------------------------------------------------------
// The weapon strip

void UI::_on_Player_weapon_picked_up(eng::TextureRef weapon_texture) {
    eng::HBoxContainer* box = strip_box();
    if (!box) return;
    std::unique_ptr<eng::Node> made = eng::SceneRegistry::global().instance(InventoryItem::SCENE_PATH);
    // Checked before the node joins the row: if the scene yields nothing or another type, the
    // unique_ptr frees it and the strip stays unchanged.
    if (!dynamic_cast<InventoryItem*>(made.get())) return;
    auto* item = static_cast<InventoryItem*>(box->add_child(std::move(made)));
    item->initialize(std::move(weapon_texture));
    item->set_mouse_filter(eng::MouseFilter::Stop);
    // The handler captures a ref and looks it up at each event rather than relying on a raw
    // pointer to a cell that a drop may have destroyed.
    eng::Ref<InventoryItem> ref(item);
    item->gui_input.connect(
        [this, ref](eng::InputEvent& ev) {
            if (InventoryItem* c = ref.get()) _on_inventory_item_gui_input(ev, c);
        },
        this);
    // A new cell starts unmarked; the weapon_switched handler is what selects one.
    item->deselect();
    refresh_strip_panel();
}

void UI::_on_Player_weapon_switched(int, int new_index) {
    // Visits every cell, so at most one ends up selected. An index that matches none, such as -1,
    // clears them all.
    for (int i = 0; i < cell_count(); ++i)
        if (InventoryItem* c = cell(i)) i == new_index ? c->select() : c->deselect();
    eng::SceneTree* tree = get_tree();
    if (tree && tree->is_paused()) {
        // While paused, the old flash is stopped and the label hidden, so no half-faded name stays
        // on screen.
        if (eng::Tween* t = name_tween_.get()) t->kill();
        name_tween_ = nullptr;
        hide_weapon_name();
        return;
    }
    _show_current_weapon_name();
}

void UI::_on_Player_weapon_dropped(int index) {
    eng::HBoxContainer* box = strip_box();
    if (!box || index < 0 || index >= cell_count()) return;
    // Out of the row at once, so the cells behind it move up now.
    std::unique_ptr<eng::Node> gone = box->remove_child(box->get_child(static_cast<size_t>(index)));
    gone.reset();
    refresh_strip_panel();
}

void UI::_on_inventory_item_gui_input(eng::InputEvent& event, InventoryItem* item) {
    const bool left = event.type == eng::InputEventType::MouseButton && event.button == eng::MouseButton::Left;
    const bool touch = event.type == eng::InputEventType::ScreenTouch;
    if (!event.pressed || !(left || touch) || !item) return;
    Player* p = player();
    if (!p) return;
    // The index is asked for at press time, since earlier drops may have moved the cell. Only a
    // press that reaches the player is marked handled.
    p->equip_weapon_index_from_ui(item->get_index());
    event.handled = true;
}

void UI::refresh_strip_panel() {
    eng::Control* panel = strip_panel();
    if (!panel) return;
    // The empty strip is hidden, as the panel would otherwise still have its padding to draw.
    panel->set_visible(cell_count() > 0);
    panel->set_size({0, 0});  // shrinks to its cells
}

// ---------------------------------------------------------------------------------------------
// The name flash

void UI::hide_weapon_name() {
    if (eng::Label* name = weapon_name()) name->modulate.a = 0.0f;
}

void UI::_show_current_weapon_name() {
    eng::Label* name = weapon_name();
    Player* p = player();
    if (!name || !p) return;
    const std::string text = p->get_current_weapon_name();
    // An empty name returns before anything changes, so a flash already under way runs on.
    if (text.empty()) return;
    name->set_text(text);
    name->modulate.a = 1.0f;
    // A leftover fade would pull the new name's alpha down during its hold, so it is killed before
    // the new tween starts.
    if (eng::Tween* t = name_tween_.get()) t->kill();
    name_tween_ = nullptr;
    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    eng::Tween* tween = tree->create_tween(this);
    tween->tween_interval(NAME_HOLD_SECONDS);
    tween->tween_property<float>(
        name, [name] { return name->modulate.a; }, [name](float a) { name->modulate.a = a; }, 0.0f,
        NAME_FADE_SECONDS);
    name_tween_ = tween;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void UI::_process(double) {
    // The alpha is worked out afresh from the clock and the stored ratio, so the veil clears on
    // the next frame once health rises above the limit or reaches zero.
    if (eng::ColorRect* veil = low_hp_feedback())
        veil->modulate.a = static_cast<float>(pulse_alpha(low_hp_ratio_, eng::OS::get().ticks_msec()));
}

}  // namespace game
