/*
 * Runs a staff through its two states, held and on the floor, which `on_floor` tells apart and
 * set_held_state switches. While held, get_input starts a charge, _process grows it, and the
 * release goes through fire_from_charge to the virtual attacks, which can make shots with
 * spawn_projectile. On the floor, the detector's signal and a distance check in _process both lead
 * to offer_to, which hands the staff to the player. `drop_grace_` blocks that path after a throw
 * or a pick-up. The shot and ability countdowns run in both states.
 */
#include "scenes/weapons/ranged/StaffBase.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/math/Random.h"
#include "engine/os/OS.h"
#include "engine/physics/Area2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/ui/TextureProgressBar.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/links/Sounds.h"
#include "scenes/links/TouchControls.h"
#include "scenes/weapons/WeaponUI.h"
#include "scenes/weapons/projectiles/LightningBolt.h"
#include "src/misc/ProjectileBase.h"
#include "src/services/SavedData.h"
#include "src/services/WeaponProgression.h"

namespace game {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kTiny = 0.001f;

bool on_touch_build() {
    return eng::OS::get().has_feature("mobile");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Kinds

const StaffBase::Kind* StaffBase::kind_for(std::string_view key) {
    // The key must match exactly; an unknown one gives null, and the callers here then fall back
    // to the OTHER_ names.
    for (const Kind& k : KINDS)
        if (k.key == key) return &k;
    return nullptr;
}

StaffBase::StaffBase(std::string name, const Kind* kind) : eng::Node2D(std::move(name)), kind_(kind) {
    // Only the shot's scene, speed and damage are set here; the cooldowns and the icon path follow
    // in _enter_tree. Without a kind the header's defaults stay.
    if (kind_) {
        projectile_scene = std::string(kind_->shot_scene);
        projectile_speed = kind_->projectile_speed;
        damage = kind_->damage;
    }
}

std::string StaffBase::weapon_key() const {
    // The scene path comes first because it still names the kind when the node has been renamed.
    // Names, ability names and the saved level are all looked up by this key.
    if (const std::string& path = get_scene_file_path(); !path.empty()) return path_base_name(path);
    if (std::string stored = SavedData::weapon_scene_path_of(this); !stored.empty()) return path_base_name(stored);
    return get_name();
}

// ---------------------------------------------------------------------------------------------
// Parts of the scene

eng::Node2D* StaffBase::holder() const {
    return get_node_as<eng::Node2D>("Holder");
}
eng::Sprite2D* StaffBase::sprite() const {
    eng::Node2D* h = holder();
    return h ? h->get_node_as<eng::Sprite2D>("Sprite") : nullptr;
}
WeaponUI* StaffBase::ability_ui() const {
    return get_node_as<WeaponUI>("UI");
}
eng::TextureProgressBar* StaffBase::ability_icon() const {
    // The direct path is tried first; the search by name finds an icon placed deeper or elsewhere
    // below the staff.
    if (auto* icon = get_node_as<eng::TextureProgressBar>("UI/AbilityIcon")) return icon;
    return dynamic_cast<eng::TextureProgressBar*>(find_child("AbilityIcon", true));
}
eng::Area2D* StaffBase::player_detector() const {
    return get_node_as<eng::Area2D>("PlayerDetector");
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void StaffBase::_enter_tree() {
    if (!kind_) return;
    // Each entry into the tree writes these again, so values changed by hand on a staff with a
    // kind do not outlast leaving and entering it.
    cooldown = kind_->cooldown;
    ability_cooldown = kind_->ability_cooldown;
    ability_icon_texture = std::string(ICON_FOLDER) + std::string(kind_->icon);
}

void StaffBase::_ready() {
    // Guards the connections: if _ready runs again, a second set of handlers would use the ability
    // or offer the staff twice per signal.
    if (!linked_) {
        linked_ = true;
        if (WeaponUI* ui = ability_ui())
            ui->ability_pressed.connect(
                [this] {
                    if (!on_floor) try_use_ability();
                },
                this);
        if (eng::Area2D* detector = player_detector())
            detector->body_entered.connect([this](eng::Node2D* body) { offer_to(body); }, this);
        visibility_changed.connect([this] { refresh_icon(); }, this);
    }
    // The icon layer is ready before its staff (children first): its look is restyled here.
    style_icon();
    // The parent's name decides the state: under a node called "Weapons" the staff is held,
    // anywhere else it lies on the floor.
    on_floor = !in_weapons_container();
    set_held_state(!on_floor);
    // A random start in the sine keeps several staffs on one floor from bobbing in step.
    hover_phase_ = eng::global_rng().randf_range(0.0, kTwoPi);
    refresh_icon();
}

bool StaffBase::in_weapons_container() const {
    return get_parent() && get_parent()->get_name() == "Weapons";
}

void StaffBase::_process(double delta) {
    if (eng::Node2D* h = holder()) {
        if (on_floor) {
            hover_phase_ += delta * HOVER_RATE;
            // The sine moves the holder at most 1.8 px up or down, one full swing taking about
            // 1.96 s (2 pi / 3.2). Only the holder moves, so the node's own position, used for the
            // pick-up distance, stays still.
            h->position = {0.0f, static_cast<float>(std::sin(hover_phase_)) * HOVER_HEIGHT};
        } else {
            h->position = {};
        }
    }
    // Both countdowns run before the floor check below, so a dropped staff goes on recovering.
    shot_cooldown_left_ = std::max(0.0, shot_cooldown_left_ - delta);
    ability_left_ = std::max(0.0, ability_left_ - delta);
    refresh_icon();
    if (charging_) {
        // Charge is a share from 0 to 1: 0.45 s of holding gives 0.5, and anything from 0.9 s on
        // stays at 1.
        charge_ = std::min(1.0, charge_ + delta / CHARGE_MAX);
        if (charge_ >= CHARGE_MIN && !charge_effect_on_) set_charge_effect(true);
    }
    if (!on_floor) return;
    if (drop_grace_ > 0.0) {
        // The clamp ends at exactly 0.0, which makes the equality tests on the grace reliable. It
        // counts down only on the floor; the detector, kept off until then, is switched on in the
        // frame it runs out.
        drop_grace_ = std::max(0.0, drop_grace_ - delta);
        if (drop_grace_ == 0.0)
            if (eng::Area2D* detector = player_detector()) detector->set_monitoring(true);
    }
    Player* p = find_player();
    // Works without the detector and also catches a player who was already standing close when the
    // grace ended.
    if (p && drop_grace_ == 0.0 && (p->get_global_position() - get_global_position()).length() <= pickup_radius)
        offer_to(p);
}

void StaffBase::_physics_process(double) {
    if (!on_floor && in_weapons_container())
        if (eng::Node2D* h = holder()) h->position = {};
}

// ---------------------------------------------------------------------------------------------
// Held-weapon operations

void StaffBase::move(eng::Vec2 dir) {
    // A direction of almost no length has no useful angle, so the staff keeps its last aim.
    if (dir.length() <= kTiny) return;
    if (eng::Node2D* h = holder()) h->rotation = dir.angle();
}

void StaffBase::set_held_state(bool held) {
    on_floor = !held;
    // Going to the floor drops a charge in progress without firing it.
    if (!held) cancel_attack();
    z_index = on_floor ? FLOOR_DRAW_ORDER : 0;
    if (eng::Area2D* detector = player_detector()) {
        // Bit 1 is cleared in both states and the player's bit 2 follows the state: a mask of 1
        // becomes 2 on the floor and 0 when held. Other bits are kept.
        uint32_t mask = detector->get_collision_mask() & ~1u;
        mask = on_floor ? (mask | PLAYER_LAYER) : (mask & ~PLAYER_LAYER);
        detector->set_collision_mask(mask);
        // Stays off while a grace is running; _process turns it on later.
        detector->set_monitoring(on_floor && drop_grace_ == 0.0);
    }
    refresh_icon();
}

void StaffBase::cancel_attack() {
    charging_ = false;
    charge_ = 0.0;
    set_charge_effect(false);
}

bool StaffBase::is_busy() const {
    return charging_;
}

void StaffBase::drop_at_global(eng::Vec2 target) {
    // Must be set before set_held_state, which would otherwise turn the detector on at once and
    // let the thrower take the staff straight back.
    drop_grace_ = THROW_GRACE;
    set_held_state(false);
    const eng::Vec2 from = get_global_position();
    eng::Vec2 to = target;
    // A target 200 px away is pulled in to 140 px along the same line; a nearer one is used as it
    // is.
    if ((to - from).length() > THROW_REACH) to = from + (to - from).normalized() * THROW_REACH;
    interpolate_pos(from, to);
}

void StaffBase::interpolate_pos(eng::Vec2 from, eng::Vec2 to) {
    set_global_position(from);
    reset_interpolation();
    // Set here as well as in drop_at_global, since this method is public and can be called alone.
    drop_grace_ = THROW_GRACE;
    if (eng::Area2D* detector = player_detector()) detector->set_monitoring(false);
    // An earlier throw still running would pull the position toward its own target at the same
    // time.
    if (eng::Tween* t = throw_tween_.get()) t->kill();
    throw_tween_ = nullptr;
    eng::SceneTree* tree = get_tree();
    // Without a tree there is no tween, so the staff is put at its landing place at once with its
    // holder level.
    if (!tree) {
        set_global_position(to);
        if (eng::Node2D* h = holder()) h->rotation = 0.0f;
        return;
    }
    eng::Tween* tween = tree->create_tween(this);
    // Lets the flight and the holder's turn back to 0 run together, not one after the other.
    tween->set_parallel(true);
    tween->tween_property_from<eng::Vec2>(this, [this](eng::Vec2 p) { set_global_position(p); }, from, to,
                                          THROW_SECONDS)
        .ease(eng::Ease::SineOut);
    if (eng::Node2D* h = holder()) {
        // The tween keeps a Ref and tests it at each step, because the holder may be gone before
        // the throw ends.
        eng::Ref<eng::Node2D> held(h);
        tween->tween_property_from<float>(
                 this,
                 [held](float r) {
                     if (eng::Node2D* n = held.get()) n->rotation = r;
                 },
                 h->rotation, 0.0f, THROW_SECONDS)
            .ease(eng::Ease::SineOut);
    }
    throw_tween_ = tween;
}

eng::TextureRef StaffBase::get_texture() const {
    eng::Sprite2D* s = sprite();
    return s ? s->get_texture() : nullptr;
}

std::string StaffBase::get_display_name() const {
    const Kind* k = kind_for(weapon_key());
    return std::string(k ? k->display_name : OTHER_DISPLAY_NAME);
}

std::string StaffBase::get_ability_name() const {
    const Kind* k = kind_for(weapon_key());
    return std::string(k ? k->ability_name : OTHER_ABILITY_NAME);
}

eng::TextureRef StaffBase::get_ability_icon_texture() const {
    // The picture already on the icon wins; the file is loaded only when there is none, and null
    // means neither exists.
    if (eng::TextureProgressBar* icon = ability_icon(); icon && icon->get_under_texture())
        return icon->get_under_texture();
    if (!ability_icon_texture.empty() && eng::resource_exists(ability_icon_texture))
        return eng::load_texture(ability_icon_texture);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Input, charge and ability

void StaffBase::get_input() {
    if (on_floor) return;
    eng::Input& in = eng::Input::get();
    if (links::touch_attack_active(this)) {
        // Touch attacks never charge: any charge begun before is dropped, and holding the action
        // repeats the tap shot each time the cooldown runs out.
        cancel_attack();
        if (in.is_action_pressed("ui_attack") && shot_cooldown_left_ <= 0.0) {
            shot_cooldown_left_ = cooldown;
            links::play_sfx(this, "magic_cast");
            attack_tap();
        }
    } else {
        // Needs a fresh press with the cooldown over. A press made too early is ignored, and
        // holding on to it does not start a charge later.
        if (!charging_ && in.is_action_just_pressed("ui_attack") && shot_cooldown_left_ <= 0.0) {
            charging_ = true;
            charge_ = 0.0;
            set_charge_effect(false);
        } else if (charging_ && !in.is_action_pressed("ui_attack")) {
            // Reached by the action being up rather than by a release event, so a release between
            // two calls is still noticed.
            fire_from_charge();
        }
    }
    if (in.is_action_just_pressed("ui_active_ability")) try_use_ability();
}

void StaffBase::fire_from_charge() {
    // Clears the charging state but leaves `charge_`, which is read below as the power and set to
    // 0 at the next press.
    charging_ = false;
    set_charge_effect(false);
    if (shot_cooldown_left_ > 0.0) return;
    const double power = charge_;
    shot_cooldown_left_ = cooldown;
    links::play_sfx(this, "magic_cast");
    // With a full charge of 0.9 s, a release after 0.1 s has power 0.11 and is a tap; after 0.45 s
    // it is a charged shot of power 0.5.
    if (power >= CHARGE_MIN)
        attack_charged(power);
    else
        attack_tap();
}

void StaffBase::set_charge_effect(bool on) {
    charge_effect_on_ = on;
    if (eng::Sprite2D* s = sprite()) s->set_shader_parameter("active", on);
}

double StaffBase::ability_total_now() const {
    Player* p = find_player();
    const double mult = p ? p->get_current_weapon_cooldown_multiplier() : 1.0;
    // For example 6.5 s with factors 0.8 and 0.9 gives 4.68 s. The lower bound also keeps the
    // division in refresh_icon away from zero.
    return std::max(0.01, ability_cooldown * SavedData::get().get_relic_multiplier("skill_cd_mult") * mult);
}

void StaffBase::try_use_ability() {
    if (on_floor || ability_left_ > 0.0) return;
    const double total = ability_total_now();
    // The total is stored with the countdown, so the icon's share stays right if a relic or trait
    // changes the factors before it ends.
    ability_left_ = total;
    ability_total_ = total;
    use_ability();
}

void StaffBase::style_icon() {
    eng::TextureProgressBar* icon = ability_icon();
    if (!icon) return;
    if (eng::TextureRef picture = ability_icon_texture.empty() || !eng::resource_exists(ability_icon_texture)
                                      ? nullptr
                                      : eng::load_texture(ability_icon_texture)) {
        icon->set_under_texture(picture);
        // The same picture serves twice: untinted below, and tinted to a dark veil on top that
        // covers the share of the cooldown still left.
        icon->set_progress_texture(picture);
    }
    icon->set_min(0.0);
    icon->set_max(100.0);
    icon->set_step(ICON_STEP);
    icon->set_value(0.0);
    icon->tint_under = eng::Color(1, 1, 1, 1);
    icon->tint_progress = eng::Color(0, 0, 0, ICON_VEIL_ALPHA);
    icon->fill_mode = eng::FillMode::Clockwise;
    icon->radial_initial_angle = 0.0f;  // the top
    icon->radial_fill_degrees = 360.0f;
}

void StaffBase::refresh_icon() {
    eng::TextureProgressBar* icon = ability_icon();
    if (!icon) return;
    // Tries the styling again while the icon has no picture. It must come before the value is set,
    // because style_icon puts the value back to 0.
    if (!icon->get_under_texture() && !ability_icon_texture.empty()) style_icon();
    icon->set_visible(!on_floor && is_inside_tree() && is_visible_in_tree() && !on_touch_build());
    const double total = ability_total_ > 0.0 ? ability_total_ : ability_total_now();
    // With 1.625 s left of 6.5 s the value is 25. Before the first use no total is stored, so the
    // current one stands in.
    icon->set_value(ability_left_ > 0.0 ? std::clamp(ability_left_ / total, 0.0, 1.0) * 100.0 : 0.0);
    if (WeaponUI* ui = ability_ui()) ui->set_cooldown_remaining(ability_left_, total);
}

// ---------------------------------------------------------------------------------------------
// Shots and effects

float StaffBase::level_scale() const {
    const int level = SavedData::get().get_weapon_level(weapon_key());
    return level == 2 ? LEVEL2_SCALE : level == 3 ? LEVEL3_SCALE : LEVEL1_SCALE;
}

eng::Vec2 StaffBase::aim_dir() const {
    eng::Node2D* h = holder();
    return h ? eng::Vec2::from_angle(h->get_global_rotation()) : eng::Vec2{1.0f, 0.0f};
}

eng::Vec2 StaffBase::shot_origin() const {
    if (eng::Sprite2D* s = sprite()) return s->get_global_position();
    if (eng::Node2D* h = holder()) return h->get_global_position();
    if (Player* p = find_player()) return p->get_global_position();
    return {};
}

eng::Vec2 StaffBase::muzzle_position(eng::Vec2 dir, float forward_offset) const {
    // Any length of `dir` will do, as it is normalized here; a zero vector falls back to the
    // holder's aim.
    const eng::Vec2 d = dir.length_squared() > 0.0f ? dir.normalized() : aim_dir();
    return shot_origin() + d * forward_offset;
}

eng::Node* StaffBase::spawn_projectile(std::string_view scene, float offset_px, eng::Vec2 dir, float spd, int dmg,
                                       SpawnExtra extra) {
    if (scene.empty()) return nullptr;
    std::unique_ptr<eng::Node> made = eng::SceneRegistry::global().instance(std::string(scene));
    if (!made) return nullptr;
    // The level's scale is the base and a float in `extra` multiplies it: level 2 with 1.5 gives
    // 0.58 x 1.5 = 0.87.
    float scale_now = level_scale();
    Player* p = find_player();
    eng::Node* shooter = p;
    if (p) dmg += p->get_ranged_damage_bonus();
    if (const float* mult = std::get_if<float>(&extra)) scale_now *= *mult;
    // A null node in `extra` leaves the player as shooter. The damage bonus comes from the player
    // even when another node replaces the shooter.
    if (eng::Node* const* node = std::get_if<eng::Node*>(&extra); node && *node) shooter = *node;

    // The shot joins the scene before it is placed and launched; from here the scene owns it and
    // `shot` only points to it.
    eng::Node* shot = links::add_to_scene(this, std::move(made));
    if (!shot) return nullptr;
    // `dir` is not normalized here, so the offset is in true pixels only for a unit vector.
    // Negative offsets count as 0.
    const eng::Vec2 start = shot_origin() + dir * std::clamp(offset_px, 0.0f, MAX_SPAWN_OFFSET);
    auto* shot2d = dynamic_cast<eng::Node2D*>(shot);
    if (shot2d && scale_now != 1.0f) shot2d->scale = {scale_now, scale_now};
    // The two kinds of shot are launched through separate casts. A scene that is neither is still
    // added, scaled and returned, but gets no launch.
    if (auto* base = dynamic_cast<ProjectileBase*>(shot)) {
        base->set_shooter(shooter);
        base->launch(start, dir, spd, dmg, shooter);
    } else if (auto* bolt = dynamic_cast<LightningBolt*>(shot)) {
        bolt->set_shooter(shooter);
        bolt->launch(start, dir, spd, dmg, shooter);
    }
    return shot;
}

void StaffBase::spawn_vfx(const std::string& key, eng::Vec2 at, float rotation_rad, float scale_mult) {
    links::spawn_one_shot_effect(this, key, at, rotation_rad, scale_mult, false);
}

void StaffBase::burst(int count, double step, std::function<void(int)> shot) {
    if (count <= 0) return;
    // The function has to reach itself for the next round. It captures itself weakly, as a strong
    // pointer would form a cycle and never be freed; the waiting timer holds the strong one. A
    // count of 3 fires shot 0 at once and then sets two timers in turn.
    auto next = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> weak = next;
    *next = [this, count, step, shot, weak](int i) {
        shot(i);
        if (i + 1 >= count) return;
        auto again = weak.lock();
        if (!again) return;
        eng::TimerOptions opts;
        opts.while_paused = true;
        after(
            step,
            [this, again, i] {
                if (is_inside_tree()) (*again)(i + 1);
            },
            opts);
    };
    (*next)(0);
}

// ---------------------------------------------------------------------------------------------
// Floor

Player* StaffBase::find_player() const {
    // The cached player is used while it lives. Otherwise the link is asked, then a node named
    // "Player" in the current scene; a failed search stores null, so the next call looks again.
    if (auto* p = dynamic_cast<Player*>(player_.get())) return p;
    Player* p = links::player(this);
    if (!p && get_tree())
        if (eng::Node* scene = get_tree()->current_scene()) p = dynamic_cast<Player*>(scene->get_node("Player"));
    player_ = p;
    return p;
}

void StaffBase::offer_to(eng::Node* body) {
    // Both pick-up paths end here, so these tests turn away a second offer for a staff that has
    // just been taken.
    if (!on_floor || drop_grace_ > 0.0 || !body || !body->is_in_group(links::PLAYER_GROUP)) return;
    auto* taker = dynamic_cast<Player*>(body);
    if (!taker) return;
    // Set before the player is called, so nothing can offer the staff again meanwhile. If the
    // player refuses, the 0.25 s also spaces out the next offer instead of repeating it every
    // frame.
    drop_grace_ = PICKUP_GRACE;
    set_held_state(true);
    // Taking the staff may delete it, so this Ref is tested before any member is touched again.
    eng::Ref<eng::Node> self(this);
    taker->pick_up_weapon(this);
    // A player that could not take it now leaves it lying where it was.
    if (self && !is_queued_for_deletion() && !in_weapons_container()) set_held_state(false);
}

}  // namespace game
