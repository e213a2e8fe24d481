/*
 * Runs a weapon's two lives, held and on the floor, switched by set_held_state() through on_floor.
 * While held, get_input() and trigger_ability() start the attacks and first call prepare_hitbox(),
 * which clears the hits and asks for a slash under slash_ticket_. On the floor, _process() and the
 * detector's signal both lead to offer_to(), which hands the weapon to the player in a deferred
 * call. pickup_lock_left_ spaces out those offers and keeps a thrown weapon from being taken at
 * once. Child nodes are looked up by path at each use and tested for null.
 */
#include "scenes/weapons/Weapon.h"

#include <cmath>
#include <memory>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/os/OS.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/CPUParticles2D.h"
#include "engine/render/Line2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/core/Timer.h"
#include "engine/ui/TextureProgressBar.h"
#include "scenes/characters/DamageReceiver.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/links/TouchControls.h"
#include "scenes/weapons/WeaponHitbox.h"
#include "scenes/weapons/WeaponKey.h"
#include "scenes/weapons/WeaponUI.h"
#include "src/services/SavedData.h"
#include "src/vfx/LootBeam.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTiny2 = 0.001f;  // squared length below which a direction counts as none

bool on_touch_build() {
    return eng::OS::get().has_feature("mobile");
}

eng::Vec2 unit_of_angle(float radians) {
    return eng::Vec2::from_angle(radians);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Kinds

const Weapon::Kind* Weapon::kind_for(std::string_view node_name) {
    // The match is exact, so a node renamed to "Sword2" has no row: it gets no slash and shows its
    // node name. The pointer goes into a static table and stays valid for the whole run.
    for (const Kind& k : KINDS)
        if (k.name == node_name) return &k;
    return nullptr;
}

Weapon::Weapon(std::string name) : eng::Node2D(std::move(name)) {}

// ---------------------------------------------------------------------------------------------
// Parts of the scene

eng::AnimationPlayer* Weapon::animation_player() const {
    return get_node_as<eng::AnimationPlayer>("AnimationPlayer");
}
eng::Node2D* Weapon::visual() const {
    return get_node_as<eng::Node2D>("Visual");
}
eng::Sprite2D* Weapon::sprite() const {
    eng::Node2D* v = visual();
    return v ? v->get_node_as<eng::Sprite2D>("Sprite") : nullptr;
}
WeaponHitbox* Weapon::hitbox() const {
    eng::Sprite2D* s = sprite();
    return s ? s->get_node_as<WeaponHitbox>("Hitbox") : nullptr;
}
eng::CPUParticles2D* Weapon::charge_particles() const {
    eng::Sprite2D* s = sprite();
    return s ? s->get_node_as<eng::CPUParticles2D>("ChargeParticles") : nullptr;
}
eng::Area2D* Weapon::player_detector() const {
    return get_node_as<eng::Area2D>("PlayerDetector");
}
eng::Timer* Weapon::cooldown_timer() const {
    return get_node_as<eng::Timer>("CoolDownTimer");
}
WeaponUI* Weapon::ability_ui() const {
    return get_node_as<WeaponUI>("UI");
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Weapon::_ready() {
    eng::AnimationPlayer* anim = animation_player();
    // The hammer's ability runs in quake() and not in an animation, so its name counts as well.
    has_active_ability = (anim && anim->has_animation("active_ability")) || get_name() == "WarHammer";
    // A weapon a room map lays down says so in its metas.
    if (has_meta("on_floor")) on_floor = get_meta("on_floor").to_bool(on_floor);

    // Should _ready() run again, the guard keeps the signals from being connected twice, which
    // would offer or trigger twice per event. It also takes base_cooldown_ from the timer once,
    // before trigger_ability() starts that timer with a scaled wait.
    if (!watching_visibility_) {
        watching_visibility_ = true;
        visibility_changed.connect([this] { sync_icon(); }, this);
        if (WeaponUI* ui = ability_ui()) ui->ability_pressed.connect([this] { trigger_ability(); }, this);
        if (eng::Timer* timer = cooldown_timer()) {
            base_cooldown_ = timer->wait_time;
            timer->one_shot = true;
            timer->timeout.connect([this] { can_active_ability = true; }, this);
        }
        if (eng::Area2D* detector = player_detector())
            detector->body_entered.connect([this](eng::Node2D* body) { offer_to(body); }, this);
    }
    set_held_state(!on_floor);
    hover_phase_ = eng::global_rng().randf_range(0.0, 2.0 * kPi);
    sync_icon();
}

void Weapon::_process(double delta) {
    if (eng::Node2D* v = visual()) {
        if (on_floor) {
            hover_phase_ += HOVER_RATE * delta;
            v->position.y = static_cast<float>(std::sin(hover_phase_)) * HOVER_HEIGHT;
        } else {
            v->position.y = 0.0f;
        }
    }
    // The lock runs down for held weapons as well. Clamping makes it land on exactly 0.0, which
    // the equality tests here and in set_held_state() rely on: 0.01 left and a step of 0.016 give
    // 0.0, not -0.006.
    if (pickup_lock_left_ > 0.0) {
        pickup_lock_left_ = std::max(0.0, pickup_lock_left_ - delta);
        if (pickup_lock_left_ == 0.0 && on_floor)
            if (eng::Area2D* detector = player_detector()) detector->set_monitoring(true);
    }
    // body_entered fires on entry alone, so this distance test catches a player already standing
    // here when the lock ends. A weapon left lying is offered again about every 0.25 s while the
    // player stays near.
    if (on_floor && pickup_lock_left_ == 0.0) {
        eng::Node2D* body = links::player_body(this);
        if (body && (body->get_global_position() - get_global_position()).length() <= pickup_radius) offer_to(body);
    }
}

// ---------------------------------------------------------------------------------------------
// Held-weapon operations

void Weapon::set_held_state(bool held) {
    on_floor = !held;
    z_index = on_floor ? FLOOR_DRAW_ORDER : 0;
    if (eng::Area2D* detector = player_detector()) {
        // Bit value 1 is cleared either way and the player's bit follows the state: a mask of 5
        // becomes 6 on the floor and 4 in the hand.
        uint32_t mask = detector->get_collision_mask() & ~1u;
        mask = on_floor ? (mask | PLAYER_LAYER) : (mask & ~PLAYER_LAYER);
        detector->set_collision_mask(mask);
        detector->set_monitoring(on_floor && pickup_lock_left_ == 0.0);
    }
    sync_icon();
    // Deferred, so rebuild_ring() goes by the state at the time it runs.
    if (is_inside_tree()) call_deferred([this] { rebuild_ring(); });
}

void Weapon::cancel_attack() {
    // Stopping in mid-swing could leave the pose, the damage shape or the particles as the
    // animation had them, so each is put back here. Particles left on would keep is_busy() true
    // and could turn the next release into a strong attack.
    if (eng::AnimationPlayer* anim = animation_player()) {
        anim->stop();
        if (anim->has_animation("RESET")) anim->apply_reset();
    }
    if (WeaponHitbox* box = hitbox())
        if (eng::CollisionShape2D* shape = box->collision_shape()) shape->set_disabled(true);
    if (eng::CPUParticles2D* particles = charge_particles()) particles->set_emitting(false);
    // Makes the ticket of a waiting slash stale, so it is not placed after the cancel.
    ++slash_ticket_;
}

bool Weapon::is_busy() const {
    eng::AnimationPlayer* anim = animation_player();
    eng::CPUParticles2D* particles = charge_particles();
    // Particles count because they can outlast the charge animation: a charged weapon waiting for
    // the release is still busy.
    return (anim && anim->is_playing()) || (particles && particles->is_emitting());
}

void Weapon::drop_at_global(eng::Vec2 target) {
    // Set before set_held_state(), which would otherwise turn the detector on. The flight takes
    // 0.28 s of the 0.55 s lock, so the weapon lies for about 0.27 s before it can be taken.
    pickup_lock_left_ = THROW_LOCK;
    set_held_state(false);
    if (eng::Area2D* detector = player_detector()) detector->set_monitoring(false);
    // A throw still running would go on writing position and rotation against the new one.
    if (eng::Tween* t = throw_tween_.get()) t->kill();
    throw_tween_ = nullptr;
    if (!get_tree()) {
        set_global_position(target);
        rotation = 0.0f;
        reset_interpolation();
        return;
    }
    const eng::Vec2 from = get_global_position();
    const float turn_from = rotation;
    eng::Tween* tween = get_tree()->create_tween(this);
    tween->set_parallel(true);
    tween->tween_property_from<eng::Vec2>(this, [this](eng::Vec2 p) { set_global_position(p); }, from, target,
                                          THROW_SECONDS)
        .ease(eng::Ease::QuartOut);
    tween->tween_property_from<float>(this, [this](float r) { rotation = r; }, turn_from, 0.0f, THROW_SECONDS)
        .ease(eng::Ease::QuartOut);
    throw_tween_ = tween;
}

eng::TextureRef Weapon::get_texture() const {
    eng::Sprite2D* s = sprite();
    return s ? s->get_texture() : nullptr;
}

std::string Weapon::get_display_name() const {
    const Kind* k = kind();
    return k ? std::string(k->display_name) : get_name();
}

std::string Weapon::get_ability_name() const {
    eng::AnimationPlayer* anim = animation_player();
    const bool has = (anim && anim->has_animation("active_ability")) || get_name() == "WarHammer";
    if (!has) return "";
    const Kind* k = kind();
    return std::string(k ? k->ability_name : OTHER_ABILITY_NAME);
}

eng::TextureRef Weapon::get_ability_icon_texture() const {
    WeaponUI* ui = ability_ui();
    eng::TextureProgressBar* icon = ui ? ui->ability_icon() : nullptr;
    if (!icon) return nullptr;
    if (icon->get_under_texture()) return icon->get_under_texture();
    return icon->get_progress_texture();
}

void Weapon::move(eng::Vec2 aim) {
    if (aim.length_squared() == 0.0f) return;
    if (ranged_weapon) {
        rotation = aim.angle() + static_cast<float>(rotation_offset) * kPi / 180.0f;
        return;
    }
    eng::AnimationPlayer* anim = animation_player();
    // A swing keeps the angle it started with; a charge may still be aimed.
    if (anim && anim->is_playing() && anim->get_current_animation() != "charge") return;
    rotation = aim.angle();
    if (WeaponHitbox* box = hitbox()) box->knockback_direction = aim;
    // Turned to the left, the picture would be upside down, so y is mirrored for such aims. An
    // aim.x of exactly 0 keeps the present side, and a scale.y other than 1 or -1 is left alone.
    if (scale.y == 1.0f && aim.x < 0.0f) scale.y = -1.0f;
    else if (scale.y == -1.0f && aim.x > 0.0f) scale.y = 1.0f;
}

// ---------------------------------------------------------------------------------------------
// Floor

void Weapon::sync_icon() {
    WeaponUI* ui = ability_ui();
    eng::TextureProgressBar* icon = ui ? ui->ability_icon() : nullptr;
    if (!icon) return;
    icon->set_visible(has_active_ability && !on_floor && is_visible_in_tree() && !on_touch_build());
}

void Weapon::rebuild_ring() {
    if (eng::Node* old = ring_.get()) old->queue_free();
    ring_ = nullptr;
    if (!on_floor || !is_inside_tree()) return;
    const std::string key = weapon_key_of(this);
    if (key.empty()) return;
    const std::string rarity = SavedData::get().get_weapon_trait_rarity(key);
    if (rarity == "Common") return;
    auto* ring = add_child_new<LootBeam>();
    ring->position = {0.0f, 2.0f};
    ring->setup(rarity);
    ring_ = ring;
}

void Weapon::offer_to(eng::Node2D* body) {
    if (!on_floor || pickup_lock_left_ > 0.0 || !body || !body->is_in_group(links::PLAYER_GROUP)) return;
    auto* player = dynamic_cast<Player*>(body);
    if (!player) return;
    // Locked before the deferred call is queued, so the signal and _process() cannot both offer in
    // one frame. A weapon not taken gets its detector back from _process() after 0.25 s.
    pickup_lock_left_ = OFFER_LOCK;
    if (eng::Area2D* detector = player_detector()) detector->set_monitoring_deferred(false);
    eng::Ref<eng::Node> taker(player);
    call_deferred([this, taker] {
        if (auto* p = dynamic_cast<Player*>(taker.get())) p->pick_up_weapon(this);
    });
}

// ---------------------------------------------------------------------------------------------
// Input and slashes

bool Weapon::animation_playing(const std::string& name) const {
    eng::AnimationPlayer* anim = animation_player();
    return anim && anim->is_playing() && anim->get_current_animation() == name;
}

void Weapon::play(const std::string& name, double speed) {
    if (eng::AnimationPlayer* anim = animation_player()) anim->play(name, speed);
}

void Weapon::get_input() {
    if (on_floor) return;
    eng::Input& in = eng::Input::get();
    eng::AnimationPlayer* anim = animation_player();
    const bool idle = !anim || !anim->is_playing();
    const double quick_speed = ranged_weapon ? 1.0 : melee_attack_speed;
    // A touch attack has no charge: holding repeats the quick attack each time the weapon falls
    // idle. Otherwise a press starts the charge and the release picks the attack: quick while the
    // charge animation plays, strong once it has ended and the particles still emit, none if
    // neither holds.
    if (links::touch_attack_active(this)) {
        if (in.is_action_pressed("ui_attack") && idle) {
            prepare_hitbox("attack");
            play("attack", quick_speed);
        }
    } else if (in.is_action_just_pressed("ui_attack") && idle) {
        play("charge");
    } else if (in.is_action_just_released("ui_attack")) {
        eng::CPUParticles2D* particles = charge_particles();
        if (animation_playing("charge")) {
            prepare_hitbox("attack");
            play("attack", quick_speed);
        } else if (particles && particles->is_emitting()) {
            prepare_hitbox("strong_attack");
            play("strong_attack");
        }
    }
    if (in.is_action_just_pressed("ui_active_ability")) trigger_ability();
}

void Weapon::prepare_hitbox(const std::string& animation) {
    if (WeaponHitbox* box = hitbox()) box->reset_hits();
    if (!on_floor && !ranged_weapon) request_slash(animation);
}

void Weapon::request_slash(const std::string& animation) {
    // The newest request or cancel wins: a quick attack takes ticket 5, cancel_attack() raises the
    // count to 6, and the waiting callback finds that 5 is not 6 and places nothing.
    const int ticket = ++slash_ticket_;
    const Kind* k = kind();
    // Only "strong_attack" uses the strong delay, so a BattleAxe waits 0.08 s for it but 0.05 s
    // for the quick attack and the ability. Play speed does not enter.
    const double delay = !k ? 0.0 : animation == "strong_attack" ? k->strong_delay : k->quick_delay;
    if (delay <= 0.001) {
        place_slash();
        return;
    }
    after(delay, [this, ticket] {
        if (ticket == slash_ticket_ && is_inside_tree() && !on_floor) place_slash();
    });
}

void Weapon::place_slash() {
    const Kind* k = kind();
    if (!k || k->slash_effect.empty()) return;
    auto* marker = get_node_as<eng::Node2D>("SlashSprite");
    eng::Vec2 at;
    float turn = get_global_rotation();
    // Hammer and axe are tested before the marker, so a SlashSprite in their scenes has no effect
    // here.
    if (k->name == "WarHammer") {
        at = hammer_head();
        if (WeaponHitbox* box = hitbox()) turn = box->get_global_rotation();
    } else if (k->name == "BattleAxe") {
        at = hitbox_tip(AXE_TIP);
    } else if (marker) {
        at = marker->get_global_position();
        turn = marker->get_global_rotation();
    } else {
        at = hitbox_tip(SWORD_TIP);
    }
    links::spawn_one_shot_effect(this, std::string(k->slash_effect), at, turn, k->slash_scale, false);
}

eng::Vec2 Weapon::hitbox_tip(float extra) const {
    WeaponHitbox* box = hitbox();
    if (!box) return get_global_position() + unit_of_angle(get_global_rotation()) * extra;
    eng::CollisionShape2D* shape = box->collision_shape();
    if (!shape) return box->get_global_position() + unit_of_angle(box->get_global_rotation()) * extra;
    // Goes outward from the weapon's origin through the shape: origin (100, 50), shape (112, 50)
    // and extra 18 give (130, 50). If the two points nearly coincide there is no direction to
    // take, and the weapon's own angle serves.
    const eng::Vec2 anchor = shape->get_global_position();
    eng::Vec2 outward = anchor - get_global_position();
    outward = outward.length_squared() < kTiny2 ? unit_of_angle(get_global_rotation()) : outward.normalized();
    return anchor + outward * extra;
}

eng::Vec2 Weapon::hammer_head() const {
    WeaponHitbox* box = hitbox();
    if (!box) return get_global_position();
    eng::CollisionShape2D* shape = box->collision_shape();
    if (!shape) return box->get_global_position();
    const eng::Vec2 at = shape->get_global_position();
    const eng::Vec2 outward = at - get_global_position();
    return outward.length_squared() < kTiny2 ? at : at + outward.normalized() * HAMMER_HEAD;
}

// ---------------------------------------------------------------------------------------------
// The ability

double Weapon::ability_cooldown() const {
    Player* player = links::player(this);
    const double trait = player ? player->get_current_weapon_cooldown_multiplier() : 1.0;
    // A base of 8 s with a relic factor of 0.75 and a trait factor of 0.5 gives 3 s.
    return base_cooldown_ * SavedData::get().get_relic_multiplier("skill_cd_mult") * trait;
}

void Weapon::trigger_ability() {
    if (on_floor || !has_active_ability) return;
    if (is_busy() || !can_active_ability) return;
    can_active_ability = false;
    const double cooldown = ability_cooldown();
    // The lower limit of 0.001 keeps the wait above zero when a factor is 0; the timer's timeout
    // is what sets can_active_ability again.
    if (eng::Timer* timer = cooldown_timer()) timer->start(std::max(0.001, cooldown));
    if (WeaponUI* ui = ability_ui()) ui->recharge_ability_animation(cooldown);
    prepare_hitbox("active_ability");
    if (get_name() == "WarHammer")
        quake();
    else if (eng::AnimationPlayer* anim = animation_player(); anim && anim->has_animation("active_ability"))
        play("active_ability");
}

void Weapon::quake() {
    const eng::Vec2 head = hammer_head();
    links::spawn_one_shot_effect(this, "earth_impact", head, get_global_rotation(), QUAKE_EFFECT_SCALE, false);
    Player* player = links::player(this);
    const int units = QUAKE_UNITS + (player ? player->get_melee_damage_bonus() : 0);
    const eng::Vec2 hand = get_global_position();
    if (eng::SceneTree* tree = get_tree())
        for (eng::Node* n : tree->get_nodes_in_group("enemies")) {
            auto* enemy = dynamic_cast<eng::Node2D*>(n);
            if (!enemy || enemy->is_queued_for_deletion()) continue;
            const eng::Vec2 offset = enemy->get_global_position() - hand;
            // Reach is measured from the hand, not from the hammer head where the effect shows.
            // The limit itself still counts as a hit: an offset of (43, 43) is 60.8 px and is
            // struck, (44, 44) is 62.2 px and is not.
            if (offset.length() > QUAKE_RADIUS) continue;
            const eng::Vec2 dir = offset.length_squared() < kTiny2 ? eng::Vec2{1.0f, 0.0f} : offset.normalized();
            apply_melee_hit(enemy, units, dir, QUAKE_KNOCKBACK);
        }

    // The ring of the blow, growing and fading.
    auto ring = std::make_unique<eng::Line2D>("QuakeRing");
    std::vector<eng::Vec2> points;
    for (int i = 0; i < QUAKE_RING_SEGMENTS; ++i)
        points.push_back(unit_of_angle(2.0f * kPi * float(i) / float(QUAKE_RING_SEGMENTS)) * QUAKE_RING_RADIUS);
    ring->set_points(std::move(points));
    ring->set_closed(true);
    ring->set_width(QUAKE_RING_WIDTH);
    ring->set_default_color(QUAKE_RING_COLOUR);
    ring->position = head;
    if (auto* placed = dynamic_cast<eng::Line2D*>(links::add_to_scene(this, std::move(ring)))) {
        placed->reset_interpolation();
        eng::Tween* tween = placed->get_tree()->create_tween(placed);
        // Growth and fade run together, taking the ring's radius from 18 to 50.4 px in 0.22 s.
        tween->set_parallel(true);
        tween->tween_property_from<eng::Vec2>(
            placed, [placed](eng::Vec2 s) { placed->scale = s; }, eng::Vec2{1.0f, 1.0f},
            eng::Vec2{QUAKE_RING_GROWTH, QUAKE_RING_GROWTH}, QUAKE_RING_SECONDS);
        tween->tween_property_from<float>(
            placed, [placed](float a) { placed->modulate.a = a; }, 1.0f, 0.0f, QUAKE_RING_SECONDS);
        // Back to sequence, so the ring is freed after both tweens end and not at their start.
        tween->set_parallel(false);
        tween->tween_callback([placed] { placed->queue_free(); });
    }
    links::impact_feedback(this, QUAKE_SHAKE);
}

}  // namespace game
