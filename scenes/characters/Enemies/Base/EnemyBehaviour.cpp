/*
 * Each tick makes one choice of movement for the enemy: an unfinished dash takes the whole tick, a
 * boss hands over to its own cycle, and any other kind sets a velocity through its arm, which is
 * then steered and slid. Attacks pass through two gates kept on the owner, the cooldown
 * `_ability_cd` and the telegraph fields. This code sets both, but EnemyController counts them
 * down earlier in the same tick, so the patterns only poll them. Direct and dash hits both end in
 * `damage_player`.
 */
#include "scenes/characters/Enemies/Base/EnemyBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Node2D.h"
#include "scenes/characters/Enemies/Base/EnemyArms.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"
#include "scenes/characters/EnemyHit.h"

namespace game {

namespace {
constexpr const char* kRanged = "ranged";
constexpr const char* kMelee = "melee";
constexpr const char* kLunge = "lunge";
}  // namespace

// ---------------------------------------------------------------- the tick

void EnemyBehaviour::slide(double delta) {
    owner_.move_and_slide(delta);
}

void EnemyBehaviour::tick(double delta) {
    EnemyController& e = owner_;
    eng::Node2D* player = e.refresh_player();  // 11
    if (!player) {
        e.velocity = {};
        e._set_locomotion(false);
        return;
    }
    if (dash_time > 0.0) {  // 12
        // The time is taken off before the slide, so the last tick of a dash still moves for a
        // full `delta`: 0.01 s left at a 0.016 s tick slides 0.016 s. The hit is tested after the
        // slide, from the new position.
        dash_time = std::max(0.0, dash_time - delta);
        e.velocity = dash_velocity;
        slide(delta);
        try_dash_hit();
        e._set_locomotion(true);
        return;
    }
    const eng::Vec2 to = player->get_global_position() - e.get_global_position();  // 13
    const float dist = to.length();
    // Standing on the player gives no direction to normalise, so the enemy aims right instead of
    // dividing by zero.
    const eng::Vec2 dir = dist > 0.001f ? to * (1.0f / dist) : eng::Vec2{1.0f, 0.0f};
    e.guardian.tick(delta, dir, dist);  // 14
    if (e._telegraph_tag == kRanged && (dist > RANGED_WINDUP_REACH || !e.steering.has_line_of_sight()))
        clear_windup();       // 15
    if (e._is_boss_kind()) {  // 16: the boss's own cycle moves it
        e.boss.physics(delta, dir, dist);
        return;
    }
    // The flag is separate from the pointer so that a null result is remembered too and not looked
    // up again each tick.
    if (!arm_resolved_) {  // 17
        arm_ = find_arm(e.kind());
        arm_resolved_ = true;
    }
    run_arm(e, arm_, dir, dist);
    // Both steering calls work on the velocity the arm has just set, so they must come after it
    // and before the slide. The flip and the moving test then use the steered velocity; the test
    // passes above a speed of 2.
    e.steering.apply_walkable_steering();  // 18
    e.steering.apply_separation();
    e._flip_for_velocity();
    slide(delta);
    e._set_locomotion(e.velocity.length_squared() > MOVING_SPEED_SQUARED);
}

// ---------------------------------------------------------------- windups

bool EnemyBehaviour::windup_ready(const std::string& tag, double duration) {
    EnemyController& e = owner_;
    if (tag.empty()) return false;
    // Time left of 0 with the tag still set means the windup is due. Clearing it before returning
    // true lets the next call start a new one. A 0.16 s windup polled at 60 ticks per second comes
    // due on the tenth tick after it started.
    if (e._telegraph_tag == tag) {
        if (e._telegraph_left > 0.0) return false;
        clear_windup();
        return true;
    }
    if (!e._telegraph_tag.empty()) return false;
    e._telegraph_tag = tag;
    e._telegraph_total = std::max(MIN_WINDUP, duration);
    e._telegraph_left = e._telegraph_total;
    // A ranged attack animates from the start of its windup; the chaser and the lunger play theirs
    // when the blow falls.
    if (tag == kRanged) e._play_attack_if_available();
    e.queue_redraw();
    return false;
}

void EnemyBehaviour::clear_windup() {
    EnemyController& e = owner_;
    e._telegraph_tag.clear();
    e._telegraph_left = 0.0;
    e._telegraph_total = 0.0;
    e.queue_redraw();
}

void EnemyBehaviour::draw_marker() {
    EnemyController& e = owner_;
    if (e._telegraph_tag.empty() || e._telegraph_tag == kRanged || e._telegraph_left <= 0.0) return;
    // `r` is the share of time left, falling from 1 to 0, so the two strokes grow outward and
    // brighten as the attack nears: at half time they end 9 px from the centre with alpha 0.67.
    const double r = std::clamp(e._telegraph_left / std::max(MIN_WINDUP, e._telegraph_total), 0.0, 1.0);
    const float s = static_cast<float>(8.0 + 2.0 * (1.0 - r));
    eng::Color c = MARKER_COLOUR;
    c.a = static_cast<float>(0.48 + 0.38 * (1.0 - r));
    e.draw_line({-s, 6.0f}, {-3.0f, 6.0f}, c, MARKER_WIDTH);
    e.draw_line({3.0f, 6.0f}, {s, 6.0f}, c, MARKER_WIDTH);
}

// ---------------------------------------------------------------- the movement patterns

void EnemyBehaviour::ranged_ai(eng::Vec2 dir, float dist, float keep_min, float keep_max, float speed) {
    // Between `keep_min` and `keep_max` the shooter stands still, which keeps it from jittering
    // around a single distance.
    if (dist > keep_max)
        owner_.velocity = dir * speed;
    else if (dist < keep_min)
        owner_.velocity = dir * (-speed * BACK_AWAY);
    else
        owner_.velocity = {};
}

void EnemyBehaviour::melee_chaser(eng::Vec2 dir, float dist, float attack_range, float speed, int damage,
                                  double cooldown) {
    EnemyController& e = owner_;
    if (dist > attack_range) {
        if (e._telegraph_tag == kMelee) clear_windup();
        e.velocity = dir * speed;
        return;
    }
    e.velocity = {};
    // The cooldown is tested first, so no windup starts while it runs. It is set only after a
    // blow, so a windup broken off by the player leaving range costs nothing.
    if (e._ability_cd > 0.0 || !windup_ready(kMelee, MELEE_WINDUP)) return;
    e._play_attack_if_available();
    damage_player(damage, dir, MELEE_FORCE);
    e._ability_cd = cooldown;
}

void EnemyBehaviour::melee_lunger(eng::Vec2 dir, float dist, float hit_range, float trigger_range,
                                  float dash_speed, double dash_duration, int damage, double cooldown) {
    EnemyController& e = owner_;
    if (dist <= trigger_range && e._ability_cd <= 0.0) {
        e.velocity = {};
        if (!windup_ready(kLunge, LUNGE_WINDUP)) return;
        e._play_attack_if_available();
        // The push grows with the damage: 2 damage gives 150 + 25 * 2 = 200.
        start_dash(dir * dash_speed, dash_duration, damage, LUNGE_FORCE_BASE + LUNGE_FORCE_PER_UNIT * damage);
        e._ability_cd = cooldown;
        return;
    }
    if (e._telegraph_tag == kLunge) clear_windup();
    e.velocity = dist > hit_range ? dir * e.move_speed : eng::Vec2{};
}

void EnemyBehaviour::ghost_ai(eng::Vec2 dir, float dist) {
    EnemyController& e = owner_;
    // `dir` turned a quarter: (1, 0) gives (0, 1).
    const eng::Vec2 tangent{-dir.y, dir.x};
    if (dist > GHOST_FAR)
        e.velocity = dir * e.move_speed;
    else if (dist < GHOST_NEAR)
        e.velocity = (dir * -1.0f + tangent * GHOST_SIDESTEP).normalized() * e.move_speed;
    else
        e.velocity = tangent * (e.move_speed * GHOST_CIRCLE);
    // A windup that runs out between this range and RANGED_WINDUP_REACH stays due, and the bolt
    // leaves on the first tick back in range with a clear line.
    if (dist > GHOST_SHOT_RANGE || e._ability_cd > 0.0 || !e.steering.has_line_of_sight()) return;
    if (!windup_ready(kRanged, GHOST_WINDUP)) return;
    e.shots.spawn_projectile(DARK_BOLT_SCENE, dir, GHOST_BOLT_SPEED, 1, GHOST_BOLT_SCALE);
    e._ability_cd = GHOST_COOLDOWN;
}

// ---------------------------------------------------------------- dashes and direct hits

void EnemyBehaviour::start_dash(eng::Vec2 velocity, double time, int damage, int force) {
    // Kept apart from the owner's velocity, which steering may change on the tick the dash starts;
    // `tick` restores it from here on each later one.
    dash_velocity = velocity;
    dash_time = time;
    dash_can_hit = true;
    dash_damage = damage;
    dash_force = force;
    owner_.velocity = velocity;
}

void EnemyBehaviour::try_dash_hit() {
    if (!dash_can_hit) return;
    eng::Node2D* player = owner_.refresh_player();
    if (!player) return;
    const eng::Vec2 to = player->get_global_position() - owner_.get_global_position();
    if (to.length_squared() > DASH_HIT_RANGE * DASH_HIT_RANGE) return;
    // Spent before the damage is dealt, so a blow that takes no HP still uses up the dash's one
    // hit.
    dash_can_hit = false;
    const eng::Vec2 dir = to.length_squared() > 0.0f ? to.normalized() : eng::Vec2{1.0f, 0.0f};
    damage_player(dash_damage, dir, dash_force);
}

int EnemyBehaviour::damage_player(int damage, eng::Vec2 dir, int force) {
    EnemyController& e = owner_;
    eng::Node2D* player = e.refresh_player();
    if (!player) return 0;
    const int dealt =
        hit_player_body(player, damage, dir, force, e._floor_damage_multiplier(), e._enemy_display_name());
    if (dealt > 0 && e.get_hp() > 0 && e.elite.modifier == "vampiric" && !e._is_boss_kind()) {
        // The heal is rounded but never below 1: 1 dealt gives 0.35, raised to 1, and 5 dealt
        // gives 1.75, rounded to 2. An owner at 0 HP is not healed back.
        const int heal = std::max(1, static_cast<int>(std::lround(VAMPIRIC_SHARE * dealt)));
        e.set_hp(std::min(e.max_hp, e.get_hp() + heal));
    }
    return dealt;
}

}  // namespace game
