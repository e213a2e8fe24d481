/*
 * Sets an enemy up once from its id, then runs its tick in a fixed order across the parts it owns.
 * Set-up resolves the id first, because the archetype row, boss flag and scaling all depend on it.
 * Each tick runs the countdowns before anything that reads them, then the frenzy, boss phase and
 * hazards, and reaches `behaviour.tick` only if the enemy is neither stunned nor locked in a
 * state. The parts share the cooldown and telegraph fields held here, and typed hits from outside
 * go to `intake`.
 */
#include "scenes/characters/Enemies/Base/EnemyController.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Polygon2D.h"
#include "scenes/characters/Damage.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyFSM.h"
#include "scenes/characters/Enemies/Base/EnemyScaling.h"
#include "scenes/characters/FSM.h"
#include "src/services/SavedData.h"

namespace game {

namespace {
constexpr eng::Color kMarkerColour{0.42f, 0.10f, 0.10f, 0.58f};
constexpr eng::Vec2 kMarkerPosition{0.0f, 4.0f};

std::string base_name(const std::string& path) {
    // Without a slash `find_last_of` gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept. Only the last extension goes, and a leading dot is not taken for one: "a/Imp.x.scn"
    // gives "Imp.x", ".imp" stays.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}
}  // namespace

EnemyController::EnemyController(std::string name) : Enemy(std::move(name)) {}

EnemyController::~EnemyController() = default;

// ---------------------------------------------------------------- identity and names

std::string EnemyController::_enemy_display_name() const {
    std::string meta = get_meta("display_name").to_string();
    return meta.empty() ? kind_display_name(_kind) : meta;
}

std::string EnemyController::_boss_display_name() const {
    return std::string(boss_display_name(_kind));
}

double EnemyController::_floor_damage_multiplier() const {
    return enemy_floor_damage_multiplier(SavedData::get().num_floor, _is_boss_kind());
}

std::string EnemyController::_resolve_kind() const {
    // An explicit archetype is used exactly as written; only a name taken from the scene file, or
    // from the node when there is no scene path, goes through `snake_case`.
    if (archetype != AUTO_ARCHETYPE) return archetype;
    const std::string& path = get_scene_file_path();
    return snake_case(path.empty() ? get_name() : base_name(path));
}

// ---------------------------------------------------------------- set-up

void EnemyController::_ready() {
    if (!set_up_) _setup();
}

void EnemyController::_setup() {
    // Set before the steps run, so `is_set_up()` is already true while they are under way.
    set_up_ = true;
    _kind = _resolve_kind();                      // 1
    boss_kind_ = is_boss_kind(_kind);
    look.install_sprite_frames();                 // 2
    look.record_rest_pose();                      // 3
    // This assigns HP and speed outright, so it must come before the elite step and the floor
    // scaling, whose changes it would overwrite.
    _configure_archetype();                       // 4
    elite.apply_elite_modifier();                 // 5
    elite.create_affix_icon();                    // 6
    _apply_floor_scaling();                       // 7
    _ability_cd = SETUP_ABILITY_CD;               // 8
    elite.apply_room_modifier();                  // 9
    _enemy_setup();                               // 10
    if (FiniteStateMachine* fsm = state_machine()) fsm->set_state(EnemyFSM::IDLE);  // 11
    _ensure_readability_marker();                 // 12
    look.ensure_visual();                         // 13
    bars.create();                                // 14
    _keep_hidden_guardian_out();
}

void EnemyController::_configure_archetype() {
    // A kind without a row still gets default units and speed, so an unknown id yields a working
    // enemy.
    const EnemyArchetype* row = find_archetype(_kind);
    const int units = row ? row->units : DEFAULT_ARCHETYPE_UNITS;
    max_hp = units * ENEMY_HP_UNIT;
    set_hp(max_hp);
    move_speed = static_cast<float>(row ? row->speed : DEFAULT_ARCHETYPE_SPEED);
}

void EnemyController::_apply_floor_scaling() {
    const int floor = SavedData::get().num_floor;
    // Depth 0 keeps the values as they are. Otherwise the scaling builds on the current maximum
    // and speed, so a second run would compound it; the set-up guard in `_ready` prevents that.
    if (floor_depth(floor) == 0) return;
    max_hp = floor_scaled_max_hp(max_hp, floor, _is_boss_kind());
    set_hp(max_hp);
    move_speed *= static_cast<float>(floor_speed_factor(floor));
}

void EnemyController::_ensure_readability_marker() {
    if (readability_marker_) return;
    auto marker = std::make_unique<eng::Polygon2D>(MARKER_NAME);
    marker->set_polygon({{-6, 0}, {0, -2}, {6, 0}, {0, 2}});
    marker->set_color(kMarkerColour);
    marker->position = kMarkerPosition;
    marker->z_index = -1;
    // The parent takes ownership here and `readability_marker_` only refers to the child. First
    // place among the children and a z-index of -1 put the flat diamond, 12 by 4 px, beneath the
    // body.
    auto* m = static_cast<eng::Polygon2D*>(add_child(std::move(marker)));
    move_child(m, 0);
    readability_marker_ = m;
}

void EnemyController::_keep_hidden_guardian_out() {
    if (!get_meta("secret_hidden").to_bool(false)) return;
    kept_hidden_ = true;
    // A layer of 0 is replaced by BODY_LAYER, since restoring 0 at the reveal would leave the
    // guardian without a collision layer. Out of the group, it is also not listed by EnemyCrowd.
    hidden_layer_ = get_collision_layer() ? get_collision_layer() : BODY_LAYER;
    remove_from_group(GROUP);
    set_collision_layer(0);
}

void EnemyController::_rejoin_after_reveal() {
    // Polled every tick; it acts once, when a guardian that was kept out no longer has its
    // `secret_hidden` mark.
    if (!kept_hidden_ || get_meta("secret_hidden").to_bool(false)) return;
    kept_hidden_ = false;
    add_to_group(GROUP);
    set_collision_layer(hidden_layer_);
}

// ---------------------------------------------------------------- what others call

int EnemyController::take_melee_damage(int units, eng::Vec2 dir, int force) {
    return intake.take(HitKind::Melee, units, dir, force);
}

int EnemyController::take_ranged_damage(int units, eng::Vec2 dir, int force) {
    return intake.take(HitKind::Ranged, units, dir, force);
}

int EnemyController::take_magic_damage(int units, eng::Vec2 dir, int force, const std::string& element) {
    return intake.take(HitKind::Magic, units, dir, force, element);
}

void EnemyController::apply_weapon_stun(double duration) {
    statuses.apply_stun(duration, _is_boss_kind());
}

void EnemyController::apply_weapon_slow(double multiplier, double duration) {
    statuses.apply_slow(multiplier, duration);
}

void EnemyController::apply_weapon_bleed(int ticks) {
    statuses.apply_bleed(ticks, get_hp());
}

// ---------------------------------------------------------------- the tick

void EnemyController::_advance_countdowns(double delta) {
    // The rate scales how fast the cooldown runs: at a rate of 2, a 0.016 s tick takes off 0.032
    // s.
    _ability_cd = std::max(0.0, _ability_cd - delta * elite.cooldown_rate());  // 1
    // This damage goes straight to `take_damage`, not through `intake` as typed hits do.
    if (statuses.update(delta, velocity, get_hp())) take_damage(1);              // 2
    _avoidance_lock_left = std::max(0.0, _avoidance_lock_left - delta);          // 3
    intake.advance(delta);
    // The test reads the time before it is reduced, so the tick on which the shield reaches 0
    // still asks for a redraw.
    if (intake.golem_magic_shield_time > 0.0) {                                  // 4
        intake.golem_magic_shield_time = std::max(0.0, intake.golem_magic_shield_time - delta);
        queue_redraw();
    }
    if (_kind == "stone_golem_boss") bars.refresh_boss_name(intake.shield_up());
    _boss_summon_cd = std::max(0.0, _boss_summon_cd - delta);
    _boss_damage_tick = std::max(0.0, _boss_damage_tick - delta);
    if (!_telegraph_tag.empty() && _telegraph_left > 0.0) {                      // 5
        // Stops at 0 and leaves the tag set: that pair is what `EnemyBehaviour::windup_ready`
        // reads as an attack now due. Clearing the tag here would lose the attack.
        _telegraph_left = std::max(0.0, _telegraph_left - delta);
        queue_redraw();
    }
}

void EnemyController::_brake_and_slide(double delta) {
    // `move_toward` stops at zero without overshooting. At 700 per second, a speed of 70 is gone
    // in about 0.1 s.
    velocity = velocity.move_toward({}, static_cast<float>(BRAKE_PER_SECOND * delta));
    move_and_slide(delta);
}

void EnemyController::_physics_process(double delta) {
    // Comes first so that a revealed guardian is back in its group and on its layer for the whole
    // of this tick.
    _rejoin_after_reveal();
    _advance_countdowns(delta);  // 1 to 5
    elite.update_frenzy();       // 6
    const bool is_boss = _is_boss_kind();
    if (is_boss) boss.update_phase_state();  // 7
    look.ensure_visual();                    // 8
    if (is_boss) boss.update_hazards(delta);  // 9
    // Only the behaviour is skipped: cooldowns, windup time and boss hazards have already
    // advanced. A dash in flight is held, since its time runs down in `behaviour.tick`, and it
    // resumes with what was left.
    if (statuses.stunned() || look.state_locked()) {  // 10
        _brake_and_slide(delta);
        return;
    }
    behaviour.tick(delta);  // 11 to 18
}

}  // namespace game
