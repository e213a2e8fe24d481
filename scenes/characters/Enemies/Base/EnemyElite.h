#pragma once
// EnemyElite: the enemy controller's part for the roles a room hands an enemy through its metas:
// the elite modifier (HP, speed, the body's self tint), the champion's and the secret guardian's
// bonuses, the affix icon and label above an elite, and the room modifier (haste). Bosses take
// none of it. It also gives the attack cooldown's rate (haste 1.25, arcane 1.35) and frenzies the
// frenzied and enraged.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace eng {
class Label;
class Sprite2D;
}  // namespace eng

namespace game {

class EnemyController;

struct EliteModifierRow {
    std::string_view id;
    int hp_bonus;
    double speed_mult;
    eng::Color tint;  // the body's self tint
    std::string_view icon;
};

inline constexpr const char* ELITE_ICON_SWIFT = "assets/sprites/ui/brimol/minimap_icon_jewel_yellow.png";
inline constexpr const char* ELITE_ICON_ARMORED = "assets/sprites/ui/brimol/minimap_icon_jewel_white.png";
inline constexpr const char* ELITE_ICON_DANGER = "assets/sprites/ui/brimol/minimap_icon_exclamation_red.png";
inline constexpr const char* ELITE_ICON_SHIELDED = "assets/sprites/variety/rune_blue.png";
inline constexpr const char* ELITE_ICON_VAMPIRIC = "assets/sprites/variety/rune_orange.png";
inline constexpr const char* ELITE_ICON_ARCANE = "assets/sprites/variety/rune_cyan.png";

// clang-format off
inline constexpr std::array<EliteModifierRow, 8> ELITE_MODIFIERS = {{
    {"swift",    0,  1.28, {0.78f, 1.0f, 0.82f, 1}, ELITE_ICON_SWIFT},
    {"armored",  20, 0.86, {0.76f, 0.84f, 1.0f, 1}, ELITE_ICON_ARMORED},
    {"volatile", 0,  1.0,  {1.0f, 0.74f, 0.48f, 1}, ELITE_ICON_DANGER},
    {"frenzied", 10, 1.0,  {1.0f, 0.72f, 0.72f, 1}, ELITE_ICON_DANGER},
    {"enraged",  10, 1.0,  {1.0f, 0.72f, 0.72f, 1}, ELITE_ICON_DANGER},
    {"shielded", 20, 1.0,  {0.62f, 0.82f, 1.0f, 1}, ELITE_ICON_SHIELDED},
    {"vampiric", 10, 1.0,  {0.88f, 0.52f, 0.68f, 1}, ELITE_ICON_VAMPIRIC},
    {"arcane",   0,  1.08, {0.72f, 0.58f, 1.0f, 1}, ELITE_ICON_ARCANE},
}};
// clang-format on

const EliteModifierRow* find_elite_modifier(std::string_view id);

// "CHAMPION · SWIFT" for a champion, else "SWIFT".
std::string elite_affix_text(std::string_view modifier, bool champion);

class EnemyElite {
public:
    static constexpr int CHAMPION_HP_BONUS = 30;
    static constexpr double CHAMPION_SPEED = 1.08;
    static constexpr int GUARDIAN_HP_BONUS = 40;
    static constexpr double GUARDIAN_SPEED = 1.05;
    static constexpr float GUARDIAN_SPRITE_SCALE = 1.18f;
    static constexpr double HASTE_SPEED = 1.18;
    static constexpr double HASTE_COOLDOWN_RATE = 1.25;
    static constexpr double ARCANE_COOLDOWN_RATE = 1.35;
    static constexpr float ICON_SIDE = 9.0f;
    static constexpr int AFFIX_Z = 145;
    static constexpr double ICON_BOB_SECONDS = 0.55;
    static constexpr double FRENZY_SPEED = 1.35;
    static constexpr eng::Color FRENZY_TINT{1.0f, 0.48f, 0.48f, 1.0f};

    explicit EnemyElite(EnemyController& owner) : owner_(owner) {}

    // Set-up step 5: the modifier from the meta `elite_modifier`, then for a non-boss with one the
    // champion bonus, the guardian bonus and the modifier's row.
    void apply_elite_modifier();
    // Set-up step 6: the icon and label, for a non-boss with a known modifier.
    void create_affix_icon();
    // Set-up step 9: the meta `room_modifier`; "haste" speeds the enemy up.
    void apply_room_modifier();
    // The rate the attack cooldown runs at.
    double cooldown_rate() const;
    // Each tick: a frenzied or enraged enemy at half its HP or less (rounded up, at least 1)
    // frenzies once: faster, its running cooldown halved, its body redder.
    void update_frenzy();
    static int frenzy_hp(int max_hp);

    std::string modifier;       // `_elite_modifier`
    std::string room_modifier;  // `_room_modifier`
    bool frenzy_applied = false;  // `_frenzy_applied`

    eng::Sprite2D* icon() const { return icon_.get(); }
    eng::Label* label() const { return label_.get(); }

private:
    EnemyController& owner_;
    eng::Ref<eng::Sprite2D> icon_;
    eng::Ref<eng::Label> label_;
};

}  // namespace game
