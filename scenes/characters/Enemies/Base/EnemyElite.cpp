/*
 * Applies an enemy's elite and room modifiers to its stats and shows the elite one above its head.
 * The modifier ids are read from the owner's metas and kept as strings, which the later steps
 * compare, so `apply_elite_modifier` must run before the icon, cooldown and frenzy steps can have
 * an effect. Speed changes multiply the owner's current value, so running an apply step twice
 * would stack them.
 */
#include "scenes/characters/Enemies/Base/EnemyElite.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/ui/Label.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyScaling.h"
#include "scenes/links/Sounds.h"

namespace game {

namespace {
constexpr eng::Color kLabelColour{0.86f, 0.9f, 0.88f, 0.92f};
constexpr eng::Color kLabelShadow{0, 0, 0, 0.9f};
constexpr int kLabelFont = 5;

bool meta_true(const eng::Node& n, const char* key) {
    return n.get_meta(key).to_bool(false);
}
}  // namespace

const EliteModifierRow* find_elite_modifier(std::string_view id) {
    for (const auto& row : ELITE_MODIFIERS)
        if (row.id == id) return &row;
    return nullptr;
}

std::string elite_affix_text(std::string_view modifier, bool champion) {
    std::string upper(modifier);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return champion ? "CHAMPION \u00b7 " + upper : upper;
}

void EnemyElite::apply_elite_modifier() {
    EnemyController& e = owner_;
    // The id is stored before the boss test, so a boss keeps it though it gets no bonuses here;
    // `cooldown_rate` still heeds it.
    modifier = e.get_meta("elite_modifier").to_string();
    if (modifier.empty() || e._is_boss_kind()) return;
    // Champion, guardian and table bonuses build on one another: each starts from the maximum HP
    // already raised and refills HP to the new maximum. The first two apply even when the id has
    // no table row.
    if (meta_true(e, "champion")) {
        links::play_sfx(&e, "elite");
        e.max_hp = add_hp(e.max_hp, CHAMPION_HP_BONUS);
        e.set_hp(e.max_hp);
        e.move_speed *= static_cast<float>(CHAMPION_SPEED);
    }
    if (meta_true(e, "secret_guardian")) {
        e.max_hp = add_hp(e.max_hp, GUARDIAN_HP_BONUS);
        e.set_hp(e.max_hp);
        e.move_speed *= static_cast<float>(GUARDIAN_SPEED);
        if (eng::AnimatedSprite2D* s = e.animated_sprite()) {
            s->scale *= GUARDIAN_SPRITE_SCALE;
            // The recorded base scale has to follow the enlarged sprite, or the two would
            // disagree.
            e.look.base_sprite_scale = s->scale;
        }
    }
    const EliteModifierRow* row = find_elite_modifier(modifier);
    if (!row) return;
    if (row->hp_bonus > 0) {
        e.max_hp = add_hp(e.max_hp, row->hp_bonus);
        e.set_hp(e.max_hp);
    }
    e.move_speed *= static_cast<float>(row->speed_mult);
    e.self_modulate = row->tint;
}

void EnemyElite::create_affix_icon() {
    EnemyController& e = owner_;
    const EliteModifierRow* row = find_elite_modifier(modifier);
    if (modifier.empty() || e._is_boss_kind() || !row) return;
    const float y = e._enemy_hp_bar_y();

    auto icon = std::make_unique<eng::Sprite2D>("EliteAffixIcon");
    eng::TextureRef tex = eng::load_texture(std::string(row->icon));
    // The longer side sets one scale for both axes, so a 32 by 16 texture is shrunk by its 32 and
    // keeps its shape. A missing texture counts as 1 px, which avoids a division by zero.
    const float side = tex ? static_cast<float>(std::max(tex->get_width(), tex->get_height())) : 1.0f;
    icon->set_texture(tex);
    icon->scale = eng::Vec2{1, 1} * (ICON_SIDE / std::max(1.0f, side));
    icon->position = {0, y - 7};
    icon->z_index = AFFIX_Z;
    auto* ic = static_cast<eng::Sprite2D*>(e.add_child(std::move(icon)));
    icon_ = ic;
    if (eng::SceneTree* tree = e.get_tree()) {
        eng::Tween* bob = tree->create_tween(ic);
        bob->set_loops(0);
        std::function<float()> get = [ic] { return ic->position.y; };
        std::function<void(float)> set = [ic](float v) { ic->position.y = v; };
        // The icon rests at `y - 7` and swings 1 px to either side of it.
        bob->tween_property(ic, get, set, y - 8, ICON_BOB_SECONDS).ease(eng::Ease::SineInOut);
        bob->tween_property(ic, get, set, y - 6, ICON_BOB_SECONDS).ease(eng::Ease::SineInOut);
    }

    auto label = std::make_unique<eng::Label>("EliteAffixLabel", elite_affix_text(modifier, meta_true(e, "champion")));
    // Starting at -30 with a width of 60 centres the text on the enemy's origin.
    label->set_position({-30, y - 18});
    label->set_size({60, 8});
    label->set_horizontal_alignment(eng::HAlign::Center);
    label->set_vertical_alignment(eng::VAlign::Center);
    label->set_font_size(kLabelFont);
    label->set_font_color(kLabelColour);
    label->set_shadow_color(kLabelShadow);
    label->set_mouse_filter(eng::MouseFilter::Ignore);
    label->z_index = AFFIX_Z;
    label_ = static_cast<eng::Label*>(e.add_child(std::move(label)));
}

void EnemyElite::apply_room_modifier() {
    room_modifier = owner_.get_meta("room_modifier").to_string();
    if (room_modifier == "haste") owner_.move_speed *= static_cast<float>(HASTE_SPEED);
}

double EnemyElite::cooldown_rate() const {
    double rate = 1.0;
    // The two rates multiply when a hasted room holds an arcane enemy.
    if (room_modifier == "haste") rate *= HASTE_COOLDOWN_RATE;
    if (modifier == "arcane") rate *= ARCANE_COOLDOWN_RATE;
    return rate;
}

int EnemyElite::frenzy_hp(int max_hp) {
    // Half is rounded up and is at least 1: a maximum of 5 gives 3, and 1 gives 1.
    return std::max(1, (max_hp + 1) / 2);
}

void EnemyElite::update_frenzy() {
    EnemyController& e = owner_;
    // The flag makes this a one-time change, so repeated calls at low HP do not keep raising the
    // speed or halving the cooldown. An enemy at 0 HP is left alone.
    if (frenzy_applied || (modifier != "frenzied" && modifier != "enraged") || e._is_boss_kind()) return;
    if (e.get_hp() <= 0 || e.get_hp() > frenzy_hp(e.max_hp)) return;
    frenzy_applied = true;
    e.move_speed *= static_cast<float>(FRENZY_SPEED);
    e._ability_cd *= 0.5;
    // This replaces the tint set from the modifier's table row.
    e.self_modulate = FRENZY_TINT;
}

}  // namespace game
