#pragma once
// EnemyGuardian: the enemy controller's part for the hidden guardian of a secret vault once its
// wall has opened. At 52 % of its HP it enters phase II once (faster, its sprite flashing, a
// burst of its floor theme's shots and a banner with its name); its signature attack of that
// theme comes 2.0 s after the reveal and then every 4.2 s, each time waiting until the player is
// within 285 px and in sight. Its countdown runs only on ticks that reach it (not while stunned,
// hurt or dashing, nor without a player).
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "scenes/characters/Enemies/Base/EnemyArms.h"

namespace game {

class EnemyController;

// What a floor theme's guardian fires. A dash signature moves at `dash_speed` for `dash_time`.
struct GuardianTheme {
    bool signature_dash;
    ArmShot signature;
    float dash_speed;
    double dash_time;
    int dash_damage;
    int dash_force;
    bool has_burst;
    ArmShot burst;
};

namespace guardian_detail {
using K = ShotKind;
constexpr ArmShot fan(K k, int n, float spacing, float speed) {
    return {k, Volley::Fan, n, spacing, speed, 1.0, {}, 0, false};
}
constexpr ArmShot ring(K k, int n, float speed, double scale) {
    return {k, Volley::Ring, n, 0.0f, speed, scale, {}, 0, false};
}
constexpr ArmShot none{K::Knife, Volley::Single, 0, 0, 0, 1.0, {}, 0, false};
}  // namespace guardian_detail

// clang-format off
// By floor theme 0 to 4; a theme beyond the last takes the last.
inline constexpr std::array<GuardianTheme, 5> GUARDIAN_THEMES = [] {
    using namespace guardian_detail;
    return std::array<GuardianTheme, 5>{{
        {false, fan(K::Knife, 5, 0.13f, 190),     0, 0, 0, 0,        true,  ring(K::Knife, 8, 175, 0.9)},
        {true,  none,                             255, 0.22, 2, 220, false, none},
        {false, ring(K::DarkBolt, 8, 145, 0.82),  0, 0, 0, 0,        true,  ring(K::DarkBolt, 10, 150, 0.84)},
        {false, fan(K::DarkBolt, 5, 0.2f, 165),   0, 0, 0, 0,        true,  ring(K::DarkBolt, 10, 150, 0.84)},
        {false, ring(K::Fireball, 6, 155, 0.9),   0, 0, 0, 0,        true,  ring(K::Fireball, 8, 150, 0.88)},
    }};
}();
// clang-format on

const GuardianTheme& guardian_theme(int theme);

class EnemyGuardian {
public:
    static constexpr double FIRST_SIGNATURE = 2.0;
    static constexpr double SIGNATURE_EVERY = 4.2;
    static constexpr float SIGNATURE_RANGE = 285.0f;
    static constexpr double PHASE_TWO_SHARE = 0.52;
    static constexpr double PHASE_TWO_SPEED = 1.12;
    static constexpr double PHASE_TWO_COUNTDOWN_CAP = 0.8;
    static constexpr eng::Color FLASH_COLOUR{1.35f, 0.92f, 0.62f, 1.0f};
    static constexpr double FLASH_IN = 0.08;
    static constexpr double FLASH_OUT = 0.22;
    static constexpr const char* PHASE_TWO_META = "secret_guardian_phase_two";
    static constexpr const char* PHASE_TWO_SUBTITLE = "The hidden guardian enters Phase II";

    explicit EnemyGuardian(EnemyController& owner) : owner_(owner) {}

    // Step 14 of the tick; nothing for an enemy that is not a secret guardian.
    void tick(double delta, eng::Vec2 dir, float dist);
    void enter_phase_two();
    void signature(eng::Vec2 dir);
    // The HP at which phase II begins: 52 % of the maximum, rounded.
    static int phase_two_hp(int max_hp);
    int theme() const;

    double countdown = FIRST_SIGNATURE;  // `_secret_guardian_cd`

private:
    EnemyController& owner_;
};

}  // namespace game
