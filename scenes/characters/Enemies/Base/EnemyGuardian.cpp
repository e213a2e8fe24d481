/*
 * Drives a secret guardian from a per-tick check: a one-time second phase when HP falls low
 * enough, and a signature attack released by a countdown. Both share that countdown, which the
 * phase change may shorten and each signature resets. The theme read from the enemy's metas
 * selects the row that says whether the signature is a dash or a volley and whether the phase
 * change fires a burst.
 */
#include "scenes/characters/Enemies/Base/EnemyGuardian.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/render/AnimatedSprite2D.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/links/InRunScene.h"

namespace game {

namespace {
std::string upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
}  // namespace

const GuardianTheme& guardian_theme(int theme) {
    // Clamped at both ends: theme 7 uses row 4 and theme -1 uses row 0.
    return GUARDIAN_THEMES[static_cast<size_t>(std::clamp(theme, 0, int(GUARDIAN_THEMES.size()) - 1))];
}

int EnemyGuardian::phase_two_hp(int max_hp) {
    // Rounded to nearest, so a maximum of 90 gives 46.8 and phase II starts at 47 HP.
    return static_cast<int>(std::lround(max_hp * PHASE_TWO_SHARE));
}

int EnemyGuardian::theme() const {
    return static_cast<int>(owner_.get_meta("secret_guardian_theme").to_int(0));
}

void EnemyGuardian::tick(double delta, eng::Vec2 dir, float dist) {
    EnemyController& e = owner_;
    if (!e.get_meta("secret_guardian").to_bool(false)) return;
    // Checked before the countdown, so the shortened wait already counts on this tick. The meta
    // keeps it to one run; a second would multiply the speed by 1.12 again.
    if (!e.get_meta(PHASE_TWO_META).to_bool(false) && e.get_hp() <= phase_two_hp(e.max_hp)) enter_phase_two();
    countdown = std::max(0.0, countdown - delta);
    // At zero the countdown stays there until range and sight both hold, so a delayed signature
    // fires on the first tick that allows it.
    if (countdown <= 0.0 && dist <= SIGNATURE_RANGE && e.steering.has_line_of_sight()) signature(dir);
}

void EnemyGuardian::enter_phase_two() {
    EnemyController& e = owner_;
    e.set_meta(PHASE_TWO_META, true);
    e.move_speed *= static_cast<float>(PHASE_TWO_SPEED);
    // Only ever shortens the wait: 3.0 s left becomes 0.8 s, while 0.5 s stays.
    countdown = std::min(countdown, PHASE_TWO_COUNTDOWN_CAP);
    eng::AnimatedSprite2D* sprite = e.animated_sprite();
    if (eng::SceneTree* tree = e.get_tree(); sprite && tree) {
        eng::Tween* flash = tree->create_tween(sprite);
        std::function<eng::Color()> get = [sprite] { return sprite->self_modulate; };
        std::function<void(eng::Color)> set = [sprite](eng::Color c) { sprite->self_modulate = c; };
        flash->tween_property(sprite, get, set, FLASH_COLOUR, FLASH_IN);
        flash->tween_property(sprite, get, set, eng::Color{1, 1, 1, 1}, FLASH_OUT);
    }
    // The theme whose signature is a dash bursts nothing and starts no dash here.
    const GuardianTheme& t = guardian_theme(theme());
    if (t.has_burst) fire_arm_shot(e, t.burst, {1.0f, 0.0f});
    links::show_room_modifier(&e, upper(e._enemy_display_name()), PHASE_TWO_SUBTITLE);
}

void EnemyGuardian::signature(eng::Vec2 dir) {
    EnemyController& e = owner_;
    e._play_attack_if_available();
    e._spawn_spell_vfx("warlock_cast", 0.72);
    const GuardianTheme& t = guardian_theme(theme());
    if (t.signature_dash)
        e.behaviour.start_dash(dir * t.dash_speed, t.dash_time, t.dash_damage, t.dash_force);
    else
        fire_arm_shot(e, t.signature, dir);
    countdown = SIGNATURE_EVERY;
}

}  // namespace game
