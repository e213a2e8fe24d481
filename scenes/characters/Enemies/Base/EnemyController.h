#pragma once
// EnemyController: the one class that drives every enemy and boss. It takes its enemy id from
// its scene and looks everything else up in tables keyed by that id. It is the node others call:
// the typed intakes, the weapon statuses, `on_death`, its tick and the operations the enemy's
// parts share. The work is done by its parts, each with its own files:
//   EnemyArchetypes (the table of kinds), EnemyLook (frames, visual guard, animations),
//   EnemyIntake (affinities, pop-ups, the golem's shield), EnemyStatuses (stun, slow, bleed),
//   EnemyHealthBars (the floating bar, the boss HUD), EnemyElite (elite, champion, guardian and
//   room modifier set-up, frenzy), EnemyDeath (the death sequence, drops and spawns),
//   EnemyBehaviour (the tick's behaviour: windups, movement patterns, dashes, direct hits),
//   EnemySteering (walkable steering, separation, line of sight), EnemyShots (the shots it
//   fires), EnemyArms (the arm of each regular kind), EnemyGuardian (the secret guardian's
//   phase II and signature), EnemyBoss (the boss's phase II, hazards, beam, summons and the
//   attack cycle of its id, under Bosses/).
//
// Set-up (once, when it enters the tree, its children ready): the id; frames; rest pose; the
// archetype row; elite bonuses; affix icon; floor scaling; the 0.55 s attack cooldown; the room
// modifier; the player and the room tie; idle; the ground marker; the visual guard; the HP bar
// or boss HUD.
#include <string>

#include "engine/core/Object.h"
#include "scenes/characters/DamageReceiver.h"
#include "scenes/characters/Enemies/Base/Enemy.h"
#include "scenes/characters/Enemies/Base/EnemyBehaviour.h"
#include "scenes/characters/Enemies/Base/EnemyDeath.h"
#include "scenes/characters/Enemies/Base/EnemyElite.h"
#include "scenes/characters/Enemies/Base/EnemyGuardian.h"
#include "scenes/characters/Enemies/Base/EnemyHealthBars.h"
#include "scenes/characters/Enemies/Base/EnemyIntake.h"
#include "scenes/characters/Enemies/Base/EnemyLook.h"
#include "scenes/characters/Enemies/Base/EnemyShots.h"
#include "scenes/characters/Enemies/Base/EnemyStatuses.h"
#include "scenes/characters/Enemies/Base/EnemySteering.h"
#include "scenes/characters/Enemies/Bosses/EnemyBoss.h"

namespace eng {
class Polygon2D;
}

namespace game {

class EnemyController : public Enemy,
                        public MeleeDamageReceiver,
                        public RangedDamageReceiver,
                        public MagicDamageReceiver,
                        public WeaponEffectReceiver {
public:
    static constexpr const char* GROUP = "enemies";
    static constexpr const char* AUTO_ARCHETYPE = "auto";
    static constexpr uint32_t BODY_LAYER = 4;
    static constexpr uint32_t BODY_MASK = 1;
    static constexpr double SETUP_ABILITY_CD = 0.55;
    static constexpr double BRAKE_PER_SECOND = 700.0;
    static constexpr const char* MARKER_NAME = "ReadabilityMarker";

    explicit EnemyController(std::string name = "EnemyController");
    ~EnemyController() override;

    // "auto" or an enemy id; read once at set-up.
    std::string archetype = AUTO_ARCHETYPE;

    // --- identity and names ---
    const std::string& kind() const { return _kind; }
    bool _is_boss_kind() const { return boss_kind_; }
    std::string _enemy_display_name() const;
    std::string _boss_display_name() const;
    double _floor_damage_multiplier() const;

    // --- what others call ---
    int take_melee_damage(int units, eng::Vec2 dir = {}, int force = 0) override;
    int take_ranged_damage(int units, eng::Vec2 dir = {}, int force = 0) override;
    int take_magic_damage(int units, eng::Vec2 dir = {}, int force = 0,
                          const std::string& element = "arcane") override;
    void apply_weapon_stun(double duration) override;
    void apply_weapon_slow(double multiplier, double duration) override;
    void apply_weapon_bleed(int ticks = 1) override;
    void _activate_golem_magic_shield(double duration) { intake.activate_golem_magic_shield(duration); }

    // --- shared by the parts ---
    void _set_locomotion(bool moving) { look.set_locomotion(moving); }
    bool _state_locked() const { return look.state_locked(); }
    void _flip_for_velocity() { look.flip_for_velocity(); }
    void _play_attack_if_available() { look.play_attack_if_available(); }
    void _spawn_spell_vfx(const std::string& key, double scale = 1.0) { look.spawn_spell_vfx(key, scale); }
    float _enemy_hp_bar_y() const { return bars.hp_bar_y(); }
    int _count_room_boss_minions() const { return death.count_room_boss_minions(); }
    bool _windup_ready(const std::string& tag, double duration) { return behaviour.windup_ready(tag, duration); }
    void _clear_windup() { behaviour.clear_windup(); }
    int _damage_player(int damage, eng::Vec2 dir, int force) { return behaviour.damage_player(damage, dir, force); }
    bool _has_line_of_sight() const { return steering.has_line_of_sight(); }
    eng::Vec2 _projectile_origin(eng::Vec2 dir) const { return shots.projectile_origin(dir); }
    void _spawn_projectile(const std::string& scene, eng::Vec2 dir, float speed, int damage, double scale = 1.0) {
        shots.spawn_projectile(scene, dir, speed, damage, scale);
    }
    // Whether set-up has run.
    bool is_set_up() const { return set_up_; }

    // --- the parts ---
    EnemyLook look{*this};
    EnemyStatuses statuses;
    EnemyIntake intake{*this};
    EnemyHealthBars bars{*this};
    EnemyElite elite{*this};
    EnemyDeath death{*this};
    EnemyBehaviour behaviour{*this};
    EnemySteering steering{*this};
    EnemyShots shots{*this};
    EnemyGuardian guardian{*this};
    EnemyBoss boss{*this};

    // --- members the tick and the parts share ---
    double _ability_cd = 0.0;
    double _avoidance_lock_left = 0.0;
    double _boss_summon_cd = 2.8;
    double _boss_damage_tick = 0.0;
    std::string _telegraph_tag;
    double _telegraph_left = 0.0;
    double _telegraph_total = 0.0;

    void _ready() override;
    void _physics_process(double delta) override;
    // The body's own drawing: the windup marker, then a boss's telegraphs and hazards.
    void _draw() override {
        behaviour.draw_marker();
        boss.draw();
    }

protected:
    void on_death() override { death.on_death(); }

private:
    void _setup();
    std::string _resolve_kind() const;
    void _configure_archetype();
    void _apply_floor_scaling();
    void _ensure_readability_marker();
    // A hidden secret guardian is out of `enemies` and off layer 4 until its reveal.
    void _keep_hidden_guardian_out();
    void _rejoin_after_reveal();
    // Tick steps 1 to 5.
    void _advance_countdowns(double delta);
    // A stunned or hurt enemy brakes and slides.
    void _brake_and_slide(double delta);

    // The id, set once at set-up, and what the table says of it, looked up then.
    std::string _kind = "goblin";
    bool boss_kind_ = false;
    bool set_up_ = false;
    bool kept_hidden_ = false;
    uint32_t hidden_layer_ = BODY_LAYER;
    eng::Ref<eng::Polygon2D> readability_marker_;
};

}  // namespace game
