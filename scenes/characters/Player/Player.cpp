/*
 * Runs the hero from two drivers: PlayerFSM calls get_input and then move, while _process counts
 * down the timers, turns the sprite and aims the weapon. Both share the dash fields, so a dash
 * begun in get_input already steers the move that follows. The dash lasts in frame time, but its
 * cooldown is a time stamp on the millisecond clock. Relics and weapon levels in the SavedData
 * record feed the speed and bonus sums, and heal and spend_hp write HP back to it through
 * store_hp.
 */
#include "scenes/characters/Player/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/os/OS.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/FSM.h"
#include "scenes/characters/HeldWeapon.h"
#include "scenes/characters/Player/PlayerWeapons.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Sounds.h"
#include "scenes/links/TouchControls.h"
#include "scenes/ui/Theme.h"
#include "scenes/weapons/WeaponKey.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

int64_t now_msec() {
    return static_cast<int64_t>(eng::OS::get().ticks_msec());
}

int clamp_to_int(double v) {
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int round_to_whole(double v) {
    return clamp_to_int(eng::round_half_away(v));
}

}  // namespace

Player::Player() : Character(PLAYER_NODE_NAME), inventory_(std::make_unique<PlayerWeapons>(*this)) {}

// Defined here because the unique_ptr must see the full PlayerWeapons type to delete it, and the
// header only declares that class.
Player::~Player() = default;

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Player::_ready() {
    // Taken before apply_progression overwrites max_speed, so relic multipliers work from the
    // scene's own speed.
    base_max_speed_ = max_speed;
    if (!is_in_group(GROUP)) add_to_group(GROUP);
    // The new max_hp must stand before the recorded HP is clamped to it. Writing the record is
    // turned off here, since store_hp would replace the saved HP before restore_hp_from_record has
    // read it.
    apply_progression(false, false);
    restore_hp_from_record();
    inventory_->restore();
    if (get_hp() == 0) end_run_restored_at_zero_hp();
}

void Player::_process(double delta) {
    dash_time_left_ = std::max(0.0, dash_time_left_ - delta);
    inventory_->count_down(delta);
    if (speed_boost_left_ > 0.0) {
        speed_boost_left_ = std::max(0.0, speed_boost_left_ - delta);
        if (speed_boost_left_ == 0.0) max_speed = effective_base_speed();
    }
    if (damage_boost_left_ > 0.0) {
        damage_boost_left_ = std::max(0.0, damage_boost_left_ - delta);
        if (damage_boost_left_ == 0.0) damage_bonus = 0;
    }
    eng::Vec2 aim = get_aim_direction();
    if (eng::AnimatedSprite2D* sprite = animated_sprite()) {
        if (aim.x > 0.0f)
            sprite->set_flip_h(false);
        else if (aim.x < 0.0f)
            sprite->set_flip_h(true);
    }
    if (HeldWeapon* w = current_weapon()) w->move(aim);
}

// ---------------------------------------------------------------------------------------------
// Per-tick input and movement

eng::Vec2 Player::move_input() {
    if (auto v = links::touch_move_vector(this)) return *v;
    return eng::Input::get().get_vector("move_left", "move_right", "move_up", "move_down");
}

void Player::get_input() {
    eng::Vec2 input = move_input();
    mov_direction = input;
    // The dash is tried before the weapon reads its input, and move runs after both, so a new dash
    // sets the velocity in the same tick.
    if (eng::Input::get().is_action_just_pressed("dash")) try_dash(input);
    inventory_->read_input();
    if (HeldWeapon* w = current_weapon()) w->get_input();
}

bool Player::try_dash(eng::Vec2 input) {
    if (!is_dash_ready() || is_dashing()) return false;
    eng::Vec2 wanted = input.length_squared() > 0.0f ? input.normalized() : get_aim_direction();
    if (wanted.length_squared() == 0.0f) return false;
    SavedData& record = SavedData::get();
    dash_direction_ = wanted;
    dash_time_left_ = dash_duration;
    if (record.has_relic("blink_feather")) set_meta("dash_melee_crit_ready", true);
    double cooldown = dash_cooldown * record.get_relic_multiplier("dash_cd_mult");
    // The cooldown counts from the start of the dash: 1.35 s with a multiplier of 1 sets the ready
    // time 1350 ms ahead, and the 0.12 s dash is part of it.
    dash_ready_msec_ = now_msec() + static_cast<int64_t>(eng::round_half_away(cooldown * 1000.0));
    links::play_sfx(this, "dash");
    spawn_dust();
    return true;
}

// A dash replaces the velocity outright, so max_speed does not limit it. Otherwise the whole
// acceleration_force is added per call, with no delta: from rest, 900 against a cap of 100 gives
// full speed in one call.
void Player::move() {
    if (is_dashing()) {
        velocity = dash_direction_ * static_cast<float>(dash_speed);
        return;
    }
    mov_direction = mov_direction.normalized();
    velocity += mov_direction * static_cast<float>(acceleration_force);
    velocity = velocity.limit_length(static_cast<float>(max_speed));
}

void Player::cancel_attack() {
    if (HeldWeapon* w = current_weapon()) w->cancel_attack();
}

// ---------------------------------------------------------------------------------------------
// Dash and aim

double Player::dash_cooldown_remaining() const {
    if (dash_ready_msec_ == 0) return 0.0;
    return std::max(0.0, static_cast<double>(dash_ready_msec_ - now_msec()) / 1000.0);
}

bool Player::is_dash_ready() const {
    return dash_cooldown_remaining() <= 0.0 && !is_dashing();
}

// The relic multiplier is read afresh, and the 0.001 floor keeps the division defined if it brings
// the cooldown to 0. With 1.35 s in all and 0.54 s left the ratio is 1 - 0.4 = 0.6.
double Player::get_dash_cooldown_ratio() const {
    double effective = std::max(0.001, dash_cooldown * SavedData::get().get_relic_multiplier("dash_cd_mult"));
    return std::clamp(1.0 - dash_cooldown_remaining() / effective, 0.0, 1.0);
}

// The fallback puff goes under the player's parent, not the player, so it stays behind as the
// player moves on. The effect is turned by dash_direction_, which try_dash sets before calling.
void Player::spawn_dust() {
    eng::Node2D* marker = dust_position();
    if (!is_inside_tree() || !marker) return;
    eng::Vec2 at = marker->get_global_position();
    if (get_tree()->current_scene() &&
        links::spawn_one_shot_effect(this, "dash_smoke", at, dash_direction_.angle(), 0.95f, false))
        return;
    eng::Node* parent = get_parent();
    if (!parent || !eng::SceneRegistry::global().has(DUST_SCENE)) return;
    auto dust = eng::SceneRegistry::global().instance(DUST_SCENE);
    if (!dust) return;
    eng::Node* added = parent->add_child(std::move(dust));
    // Set after add_child, because a global position depends on the parent's transform.
    if (auto* d = dynamic_cast<eng::Node2D*>(added)) d->set_global_position(at);
}

eng::Vec2 Player::get_aim_direction() {
    if (auto stick = links::touch_aim_direction(this); stick && stick->length() > 0.001f) {
        eng::Vec2 aim = stick->normalized();
        if (links::touch_aim_assist_enabled(this)) {
            std::vector<eng::Vec2> enemies;
            if (eng::SceneTree* tree = get_tree())
                for (eng::Node* n : tree->get_nodes_in_group("enemies"))
                    if (auto* e = dynamic_cast<eng::Node2D*>(n); e && !e->is_queued_for_deletion())
                        enemies.push_back(e->get_global_position());
            aim = aim_assist(aim, get_global_position(), enemies);
        }
        last_aim_ = aim;
        return aim;
    }
    eng::Vec2 to_pointer = eng::Input::get().pointer_world_position() - get_global_position();
    // A pointer right on the player gives no usable direction, so the previous aim stands.
    if (to_pointer.length() > 0.001f) last_aim_ = to_pointer.normalized();
    return last_aim_;
}

// The lowest score wins, so a near enemy slightly off the line can beat a far one straight ahead:
// at distance 100 dead ahead the score is 100 x (1.35 - 1) = 35, at distance 60 and 30 degrees off
// it is 60 x (1.35 - 0.866), about 29. raw must be a unit vector, or its dot product is not the
// cosine that the cone test compares.
eng::Vec2 Player::aim_assist(eng::Vec2 raw, eng::Vec2 from, const std::vector<eng::Vec2>& enemy_positions) {
    const float min_alignment = static_cast<float>(std::cos(eng::deg_to_rad(AIM_ASSIST_CONE_DEGREES)));
    eng::Vec2 best = raw;
    float best_score = std::numeric_limits<float>::infinity();
    bool found = false;
    for (eng::Vec2 pos : enemy_positions) {
        eng::Vec2 offset = pos - from;
        float distance = offset.length();
        if (distance <= 0.001f || distance > AIM_ASSIST_REACH) continue;
        eng::Vec2 dir = offset / distance;
        float alignment = raw.dot(dir);
        if (alignment < min_alignment) continue;
        float score = distance * (AIM_ASSIST_SCORE_WEIGHT - alignment);
        if (score < best_score) {
            best_score = score;
            best = dir;
            found = true;
        }
    }
    if (!found) return raw;
    // Spherical blend of two unit vectors: turn by the blend's share of the angle between them.
    double turn = eng::angle_difference(raw.angle(), best.angle()) * AIM_ASSIST_BLEND;
    // A target 30 degrees away turns the aim by 30 x 0.62 = 18.6 degrees.
    return eng::Vec2::from_angle(static_cast<float>(raw.angle() + turn)).normalized();
}

// ---------------------------------------------------------------------------------------------
// HP operations

void Player::store_hp() {
    SavedData& record = SavedData::get();
    record.hp = get_hp();
    record.save_current_slot();
}

// 2 units with a multiplier of 1.5 and no chaos meta make 2 x 10 x 1.5 = 30 HP; a multiplier of 0
// still counts as 0.1 and gives 2 HP.
int Player::take_enemy_damage(int base_damage_units, eng::Vec2 dir, int force, double damage_multiplier,
                              const std::string& source_name) {
    double chaos = get_meta("chaos_damage_taken_mult", 1.0).to_real(1.0);
    double raw = static_cast<double>(base_damage_units) * COMBAT_DAMAGE_UNIT_HP *
                 std::max(0.1, damage_multiplier) * chaos;
    int hp_amount = std::max(1, round_to_whole(raw));
    // Recorded before the immunity test, so a lethal hit that the window ignores still names
    // its source.
    record_cause_if_lethal(hp_amount, source_name);
    return take_hp_damage(hp_amount, dir, force);
}

// The cause is recorded first, while get_hp still shows the HP before the hit. The lethal test
// needs HP and take_damage needs units, so only the first is converted.
void Player::take_named_damage(int units, eng::Vec2 dir, int force, const std::string& source_name) {
    record_cause_if_lethal(units_to_hp(units), source_name);
    take_damage(units, dir, force);
}

void Player::record_cause_if_lethal(int hp_amount, const std::string& source_name) {
    FiniteStateMachine* fsm = state_machine();
    bool dead = fsm && fsm->is_in("dead");
    if (!dead && static_cast<int64_t>(get_hp()) - hp_amount <= 0)
        SavedData::get().last_death_cause = source_name.empty() ? "Enemy attack" : source_name;
}

void Player::heal(int amount) {
    if (amount <= 0) return;
    if (get_meta("no_healing", false).to_bool()) {
        links::show_pickup_toast(this, HEALING_BLOCKED_TOAST, theme::TEXT_FAILURE);
        return;
    }
    set_hp(static_cast<int>(std::min<int64_t>(max_hp, int64_t{get_hp()} + amount)));
    store_hp();
}

// The return value is measured from HP before and after, not from the request: asking for 10 at 5
// HP with leave_one leaves 1 and returns 4.
int Player::spend_hp(int amount, bool leave_one) {
    if (amount <= 0) return 0;
    int before = get_hp();
    int floor = leave_one ? 1 : 0;
    set_hp(static_cast<int>(std::max<int64_t>(floor, int64_t{before} - amount)));
    store_hp();
    return std::max(0, before - get_hp());
}

void Player::refresh_progression_effects(bool heal_new_hp) {
    apply_progression(heal_new_hp, true);
}

// Raising max_hp from 100 to 120 at 60 HP gives 80 HP with heal_new_hp and leaves 60 without it; a
// lowered maximum trims HP down to fit.
void Player::apply_progression(bool heal_new_hp, bool write_record) {
    SavedData& record = SavedData::get();
    int old_max = max_hp;
    max_hp = static_cast<int>(
        std::clamp<int64_t>(int64_t{SavedData::BASE_PLAYER_HP} + record.get_relic_int("max_hp"), 1,
                            std::numeric_limits<int>::max()));
    if (heal_new_hp && max_hp > old_max)
        set_hp(static_cast<int>(std::min<int64_t>(max_hp, int64_t{get_hp()} + (max_hp - old_max))));
    else
        set_hp(std::min(get_hp(), max_hp));
    // A running speed boost keeps its speed; _process works out the new base when the boost ends.
    if (speed_boost_left_ <= 0.0) max_speed = effective_base_speed();
    if (write_record) store_hp();
}

void Player::end_run_restored_at_zero_hp() {
    // A run stored at 0 HP was already lost (written between the lethal hit and the end of its
    // step, or a damaged slot): it ends now through the defeat path, as that hit would have.
    if (FiniteStateMachine* fsm = state_machine()) fsm->set_state_by_name("dead");
    on_death();
    links::defer_player_defeated(this);
}

void Player::restore_hp_from_record() {
    SavedData& record = SavedData::get();
    // A fresh run starts at full health whatever the record holds.
    if (record.num_floor <= 1 && record.run_rooms == 0 && record.run_kills == 0) record.hp = max_hp;
    // Brings a damaged record into range but lets 0 through, which _ready then takes as a run
    // already lost.
    set_hp(std::clamp(record.hp, 0, max_hp));
}

// ---------------------------------------------------------------------------------------------
// Boosts and bonus sums

int Player::effective_base_speed() const {
    return std::max(
        1, round_to_whole(base_max_speed_ * SavedData::get().get_relic_multiplier("move_speed_mult")));
}

// The longer remaining time wins, while the new multiplier replaces the old. It starts from the
// effective base, not from max_speed, so boosts do not stack: base 100 with 1.25 twice is 125 both
// times.
void Player::apply_speed_boost(double duration, double multiplier) {
    speed_boost_left_ = std::max(speed_boost_left_, duration);
    max_speed = round_to_whole(effective_base_speed() * multiplier);
}

// Time and bonus are compared separately: +2 with 3 s left, then +1 for 10 s, gives +2 for 10 s.
void Player::apply_damage_boost(double duration, int bonus) {
    damage_boost_left_ = std::max(damage_boost_left_, duration);
    damage_bonus = std::max(damage_bonus, bonus);
}

void Player::apply_floor_damage_bonus(int units) {
    floor_damage_bonus_ += std::max(0, units);
}

// Level 1 is the plain weapon and adds 0; level 3 adds 2.
int Player::get_current_weapon_upgrade_bonus() const {
    std::string key = get_current_weapon_key();
    if (key.empty()) return 0;
    return std::max(0, SavedData::get().get_weapon_level(key) - 1);
}

// A +1 potion, one floor bonus unit and a level 3 weapon make 1 + 1 + 2 = 4 before relics and
// trait. The melee and ranged sums build on this one, so a term added here reaches both.
int Player::get_damage_bonus() const {
    std::string key = get_current_weapon_key();
    int trait = key.empty() ? 0 : SavedData::get().get_weapon_trait_damage_bonus(key);
    return damage_bonus + floor_damage_bonus_ + SavedData::get().get_relic_int("all_damage") +
           get_current_weapon_upgrade_bonus() + trait;
}

int Player::get_melee_damage_bonus() const {
    return get_damage_bonus() + SavedData::get().get_relic_int("melee_damage");
}

int Player::get_ranged_damage_bonus() const {
    return get_damage_bonus() + SavedData::get().get_relic_int("ranged_damage");
}

double Player::get_current_weapon_cooldown_multiplier() const {
    std::string key = get_current_weapon_key();
    return key.empty() ? 1.0 : SavedData::get().get_weapon_trait_cooldown_multiplier(key);
}

// ---------------------------------------------------------------------------------------------
// Weapon progression of the equipped weapon

std::string Player::weapon_key_for_node(const eng::Node* weapon) {
    return weapon_key_of(weapon);
}

std::string Player::get_current_weapon_key() const {
    return weapon_key_for_node(inventory_->current_node());
}

// Emitting the same index twice lets listeners refresh what they show although no weapon was
// switched. With nothing equipped it returns 1 and leaves the record alone.
int Player::upgrade_current_weapon() {
    std::string key = get_current_weapon_key();
    if (key.empty()) return 1;
    int level = SavedData::get().upgrade_weapon(key);
    int i = get_equipped_weapon_index();
    weapon_switched.emit(i, i);
    return level;
}

bool Player::can_upgrade_current_weapon() const {
    std::string key = get_current_weapon_key();
    return !key.empty() && SavedData::get().get_weapon_level(key) < 3;
}

std::string Player::reroll_current_weapon_trait() {
    std::string key = get_current_weapon_key();
    if (key.empty()) return "standard";
    std::string trait = SavedData::get().reroll_weapon_trait(key);
    int i = get_equipped_weapon_index();
    weapon_switched.emit(i, i);
    return trait;
}

// ---------------------------------------------------------------------------------------------
// Children

eng::Node2D* Player::weapons() const {
    return inventory_->container();
}

eng::Node2D* Player::dust_position() const {
    return get_node_as<eng::Node2D>("DustPosition");
}

HeldWeapon* Player::current_weapon() const {
    return inventory_->current();
}

int Player::get_equipped_weapon_index() const {
    return inventory_->equipped_index();
}

// ---------------------------------------------------------------------------------------------
// Carried weapons

void Player::pick_up_weapon(eng::Node* weapon) {
    // This call and the ones below only forward: PlayerWeapons holds the state, so the player
    // keeps no second copy that could drift from it.
    inventory_->pick_up(weapon);
}

std::vector<WeaponInventoryEntry> Player::get_inventory_weapon_entries() const {
    return inventory_->entries();
}

int Player::merge_weapon_from_inventory(const std::string& weapon_key) {
    return inventory_->merge(weapon_key);
}

void Player::equip_weapon_index_from_ui(int index) {
    inventory_->equip_from_ui(index);
}

void Player::equip_weapon_index_from_pause(int index) {
    inventory_->equip_from_pause(index);
}

std::string Player::get_current_weapon_name() const {
    return inventory_->current_name();
}

std::string Player::get_current_ability_name() const {
    return inventory_->current_ability_name();
}

eng::TextureRef Player::get_current_ability_icon_texture() const {
    return inventory_->current_ability_icon();
}

double Player::weapon_input_lock() const {
    return inventory_->input_lock();
}

}  // namespace game
