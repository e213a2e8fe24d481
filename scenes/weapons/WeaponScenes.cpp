/*
 * Builds the weapon nodes from a table of numbers and registers a builder for each under its scene
 * path. For each row build_weapon makes the root, fills its AnimationPlayer and then adds the
 * picture, hitbox, particles, detector, timer and UI. The animations do the timed work: their
 * tracks turn the picture, switch the hit shape, set the damage and fire the crossbow. Tracks
 * address nodes by path, so the names given in build_weapon must agree with the path constants.
 */
#include "scenes/weapons/WeaponScenes.h"

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Timer.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/CPUParticles2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/weapons/WeaponHitbox.h"
#include "scenes/weapons/WeaponUI.h"
#include "scenes/weapons/abilities/ZoneScenes.h"
#include "scenes/weapons/projectiles/PlayerArrow.h"
#include "scenes/weapons/ranged/Crossbow.h"
#include "scenes/weapons/ranged/StaffScenes.h"
#include "src/misc/Bullet.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;
// These paths are relative to the weapon's root and spell out the nesting made in build_weapon;
// renaming or moving a node there means changing them here.
constexpr const char* kShapePath = "Visual/Sprite/Hitbox/CollisionShape2D";
constexpr const char* kHitboxPath = "Visual/Sprite/Hitbox";
constexpr const char* kParticlesPath = "Visual/Sprite/ChargeParticles";

// What makes each kind feel its own: reach, weight, swing times and the ability's cooldown.
// Pictures point up and right with the grip in the lower left; positions are the picture's own.
enum class Ability { Spin, Quake, Volley };
struct WeaponScene {
    std::string_view kind;
    std::string_view path;
    std::string_view picture;
    eng::Vec2 grip;         // px from the picture's centre, held at the weapon's origin
    eng::Vec2 hit_centre;   // px from the picture's centre
    float hit_radius;
    int damage;             // units of a quick attack (and of the ability's swing)
    int strong_damage;      // units of the strong attack
    int knockback;
    double cooldown;        // s, the ability's base
    double charge;          // s to a full charge
    double attack;          // s of the quick attack at speed 1
    double strong;          // s of the strong attack
    double ability;         // s of the ability's animation (0: none)
    float ability_turns;    // whole turns of a spin
    Ability kind_of_ability;
    bool slash_marker;      // swords place their slash at "SlashSprite"
    eng::Color spark;       // charge particles
};

// Rows are filled by position, so a new field in WeaponScene has to be added to each row in the
// same place. The three directions of use, melee spin, hammer and crossbow, are told apart by the
// Ability value alone.
constexpr std::array<WeaponScene, 5> kScenes = {{
    {"Sword", "scenes/weapons/melee/Sword", "assets/sprites/weapons/melee/sword.png", {-6.5f, 5.5f}, {2.0f, -3.5f},
     6.0f, 1, 2, 300, 6.0, 0.45, 0.34, 0.5, 0.4, 1.0f, Ability::Spin, true, {0.85f, 0.92f, 1.0f, 1.0f}},
    {"LegendarySword", "scenes/weapons/melee/LegendarySword", "assets/sprites/weapons/melee/legendary_sword.png",
     {-6.5f, 5.5f}, {2.0f, -3.5f}, 6.5f, 2, 3, 320, 5.0, 0.42, 0.32, 0.48, 0.4, 1.0f, Ability::Spin, true,
     {1.0f, 0.9f, 0.45f, 1.0f}},
    {"BattleAxe", "scenes/weapons/melee/BattleAxe", "assets/sprites/weapons/melee/battle_axe.png", {-6.5f, 5.5f},
     {2.0f, -5.0f}, 7.0f, 2, 4, 380, 7.0, 0.6, 0.44, 0.6, 0.7, 2.0f, Ability::Spin, false, {1.0f, 0.62f, 0.4f, 1.0f}},
    {"WarHammer", "scenes/weapons/melee/WarHammer", "assets/sprites/weapons/melee/war_hammer.png", {-6.5f, 5.5f},
     {0.5f, -5.5f}, 7.0f, 3, 5, 460, 8.0, 0.75, 0.5, 0.7, 0.0, 0.0f, Ability::Quake, false, {0.95f, 0.78f, 0.42f, 1.0f}},
    {"Crossbow", "scenes/weapons/ranged/Crossbow", "assets/sprites/weapons/ranged/crossbow.png", {4.0f, 0.0f},
     {0.0f, 0.0f}, 3.0f, 1, 1, 120, 6.0, 0.5, 0.3, 0.3, 0.3, 0.0f, Ability::Volley, false, {0.7f, 0.85f, 1.0f, 1.0f}},
}};

void set_shape(eng::Node& n, bool on) {
    if (auto* s = dynamic_cast<eng::CollisionShape2D*>(&n)) s->set_disabled(!on);
}
void set_damage(eng::Node& n, int units) {
    if (auto* h = dynamic_cast<WeaponHitbox*>(&n)) h->damage = units;
}
void set_sparks(eng::Node& n, bool on) {
    if (auto* p = dynamic_cast<eng::CPUParticles2D*>(&n)) {
        // Restarts just when the sparks were off, so a repeated "on" call does not cut short a
        // burst that is already running.
        if (on && !p->is_emitting()) p->restart();
        p->set_emitting(on);
    }
}

// The picture's turn about the weapon's origin: the rest keys, then the swing.
void add_turns(eng::Animation& a, std::initializer_list<std::pair<double, float>> keys) {
    // Keys are pairs of seconds and radians. They turn "Visual", whose origin is the weapon's
    // origin, so the picture swings about its grip.
    int track = a.add_property_track("Visual", "rotation", eng::Animation::Interpolation::Linear);
    for (auto [t, r] : keys) a.insert_key(track, t, r);
}

// The shape is on for the hitting part; the sparks of a charge go out; the swing sets its damage.
void add_hit_window(eng::Animation& a, double on, double off, int units) {
    // The shape is switched off at 0.0 first, so a swing that begins while an earlier one had left
    // it on starts without a live shape. The units are also set at 0.0, ahead of the window. For a
    // Sword's quick attack of 0.34 s the window runs from 0.0408 s to 0.238 s.
    int shape = a.add_method_track(kShapePath);
    a.insert_call(shape, 0.0, [](eng::Node& n) { set_shape(n, false); });
    a.insert_call(shape, on, [](eng::Node& n) { set_shape(n, true); });
    a.insert_call(shape, off, [](eng::Node& n) { set_shape(n, false); });
    int box = a.add_method_track(kHitboxPath);
    a.insert_call(box, 0.0, [units](eng::Node& n) { set_damage(n, units); });
    int sparks = a.add_method_track(kParticlesPath);
    a.insert_call(sparks, 0.0, [](eng::Node& n) { set_sparks(n, false); });
}

eng::AnimationRef make(double length) {
    auto a = std::make_shared<eng::Animation>();
    a->length = length;
    a->loop = false;
    return a;
}

// Adds "charge", "attack", "strong_attack" and "RESET" for every row, and "active_ability" for
// spins and volleys. All times are fractions of the row's lengths, so changing a length moves its
// keys and hit window along with it.
void add_animations(eng::AnimationPlayer& player, const WeaponScene& s) {
    const bool ranged = s.kind_of_ability == Ability::Volley;

    auto charge = make(s.charge);
    if (!ranged) add_turns(*charge, {{0.0, 0.0f}, {s.charge, -0.5f}});
    int sparks = charge->add_method_track(kParticlesPath);
    // The sparks light just before the end of the charge, at 0.441 s for a Sword's 0.45 s, so the
    // call falls inside the animation.
    charge->insert_call(sparks, s.charge * 0.98, [](eng::Node& n) { set_sparks(n, true); });
    player.add_animation("charge", charge);

    auto attack = make(s.attack);
    auto strong = make(s.strong);
    if (ranged) {
        // For the crossbow both attacks get the same tracks and differ at most in length. The bolt
        // leaves at 0.05 s through the track on ".", the weapon root itself.
        for (auto* a : {attack.get(), strong.get()}) {
            int shots = a->add_method_track(".");
            a->insert_call(shots, 0.05, [](eng::Node& n) {
                if (auto* c = dynamic_cast<Crossbow*>(&n)) c->shoot(0);
            });
            int spark_off = a->add_method_track(kParticlesPath);
            a->insert_call(spark_off, 0.0, [](eng::Node& n) { set_sparks(n, false); });
            int recoil = a->add_property_track("Visual", "position", eng::Animation::Interpolation::Linear);
            a->insert_key(recoil, 0.0, eng::Vec2{});
            a->insert_key(recoil, 0.06, eng::Vec2{2.0f, 0.0f});
            // The picture is pushed 2 px along x by 0.06 s and glides back over the rest of the
            // animation, so it ends where it began.
            a->insert_key(recoil, a->length, eng::Vec2{});
        }
    } else {
        // The swing sweeps from -1.1 to 1.1 radians in the first 60 percent and then returns to
        // rest. A Sword reaches the far end at 0.204 s; its shape stays on until 0.238 s, into the
        // start of the return.
        add_turns(*attack, {{0.0, -1.1f}, {s.attack * 0.6, 1.1f}, {s.attack, 0.0f}});
        add_hit_window(*attack, s.attack * 0.12, s.attack * 0.7, s.damage);
        add_turns(*strong, {{0.0, -1.7f}, {s.strong * 0.6, 1.9f}, {s.strong, 0.0f}});
        add_hit_window(*strong, s.strong * 0.1, s.strong * 0.75, s.strong_damage);
    }
    player.add_animation("attack", attack);
    player.add_animation("strong_attack", strong);

    if (s.kind_of_ability == Ability::Spin) {
        auto spin = make(s.ability);
        // Whole turns end the picture at the angle it started from, so no return key is needed.
        // The BattleAxe's 2 turns make about 12.57 radians in 0.7 s.
        add_turns(*spin, {{0.0, 0.0f}, {s.ability, 2.0f * kPi * s.ability_turns}});
        // The spin strikes with the quick attack's units, not the strong ones.
        add_hit_window(*spin, 0.02, s.ability * 0.95, s.damage);
        player.add_animation("active_ability", spin);
    } else if (s.kind_of_ability == Ability::Volley) {
        auto volley = make(s.ability);
        int shots = volley->add_method_track(".");
        volley->insert_call(shots, 0.05, [](eng::Node& n) {
            if (auto* c = dynamic_cast<Crossbow*>(&n)) c->triple_shoot();
        });
        player.add_animation("active_ability", volley);
    }

    // Holds the rest state for what the other animations move: no turn, no offset, sparks out. A
    // property newly animated above needs its rest value here too.
    auto reset = make(0.01);
    add_turns(*reset, {{0.0, 0.0f}});
    int still = reset->add_property_track("Visual", "position");
    reset->insert_key(still, 0.0, eng::Vec2{});
    int sparks_off = reset->add_property_track(kParticlesPath, "emitting");
    reset->insert_key(sparks_off, 0.0, false);
    player.add_animation("RESET", reset);
}

// Returns the finished tree, owned by the caller. The Crossbow type has to go with the Volley
// ability, because the shooting calls in the animations cast the root to Crossbow and do nothing
// on another type.
std::unique_ptr<eng::Node> build_weapon(const WeaponScene& s) {
    std::unique_ptr<Weapon> weapon;
    if (s.kind_of_ability == Ability::Volley)
        weapon = std::make_unique<Crossbow>(std::string(s.kind));
    else
        weapon = std::make_unique<Weapon>(std::string(s.kind));

    auto* anim = weapon->add_child_new<eng::AnimationPlayer>("AnimationPlayer");
    // Steps the animations with the physics, the same clock on which the hitbox scans, so that hit
    // windows of a few hundredths of a second line up with its ticks.
    anim->process_in_physics = true;
    add_animations(*anim, s);

    // The picture turned so that it points along +x, its grip on the weapon's origin.
    const bool ranged = s.kind_of_ability == Ability::Volley;
    // Melee pictures point up and right, and with y running down an eighth turn brings that onto
    // +x. The crossbow's picture is used unturned.
    const float turn = ranged ? 0.0f : kPi / 4.0f;
    auto* visual = weapon->add_child_new<eng::Node2D>("Visual");
    auto* sprite = visual->add_child_new<eng::Sprite2D>("Sprite");
    sprite->set_texture(eng::load_texture(std::string(s.picture)));
    sprite->rotation = turn;
    // The grip offset must be turned like the sprite before it is negated. A Sword's grip of
    // (-6.5, 5.5) becomes about (-8.49, -0.71), so the sprite sits at (8.49, 0.71) and the grip
    // lands on the origin.
    sprite->position = -s.grip.rotated(turn);

    auto* box = sprite->add_child_new<WeaponHitbox>("Hitbox");
    // The box is a child of the sprite, so the centre is given in the picture's own unturned
    // pixels and follows each swing.
    box->position = s.hit_centre;
    // On no layer itself, the box finds others through its mask without being found by layer.
    box->set_collision_layer(0);
    box->set_collision_mask(4 | 8);  // enemies and hittable props, hostile shots; never the player
    box->damage = s.damage;
    box->knockback_force = s.knockback;
    // Starts switched off, so a weapon that is merely held hits nothing until an animation opens
    // its window.
    box->add_child_new<eng::CollisionShape2D>("CollisionShape2D", eng::Shape2D::circle(s.hit_radius))->set_disabled(true);

    auto* sparks = sprite->add_child_new<eng::CPUParticles2D>("ChargeParticles");
    sparks->position = s.hit_centre;
    sparks->amount = 10;
    sparks->lifetime = 0.35;
    sparks->direction = {0.0f, -1.0f};
    sparks->spread = 180.0f;
    sparks->initial_velocity_min = 8.0f;
    sparks->initial_velocity_max = 18.0f;
    sparks->emission_radius = s.hit_radius * 0.6f;
    sparks->scale_amount = 1.0f;
    sparks->color = s.spark;
    sparks->color_ramp = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    sparks->set_emitting(false);

    if (s.slash_marker) weapon->add_child_new<eng::Node2D>("SlashSprite")->position = {16.0f, 0.0f};

    auto* detector = weapon->add_child_new<eng::Area2D>("PlayerDetector");
    detector->set_collision_layer(0);
    detector->set_collision_mask(Weapon::PLAYER_LAYER);
    detector->add_shape(eng::Shape2D::circle(10.0f));

    auto* timer = weapon->add_child_new<eng::Timer>("CoolDownTimer");
    // The row's base cooldown; one_shot makes the timer stop after a single run instead of
    // starting over.
    timer->wait_time = s.cooldown;
    timer->one_shot = true;

    weapon->add_child_new<WeaponUI>();
    return weapon;
}

std::unique_ptr<eng::Node> build_arrow() {
    auto arrow = std::make_unique<PlayerArrow>();
    arrow->add_shape(eng::Shape2D::circle(2.0f));
    arrow->add_child_new<eng::Sprite2D>("Sprite")->set_texture(eng::load_texture("assets/sprites/projectiles/bolt.png"));
    return arrow;
}

}  // namespace

void register_weapon_scenes(eng::SceneRegistry& registry) {
    // The builder keeps a reference to the table row, not a copy. That holds because kScenes has
    // static storage and outlives the registry's use of it; a local table would leave the
    // reference dangling.
    for (const WeaponScene& s : kScenes) registry.add(std::string(s.path), [&s] { return build_weapon(s); });
    registry.add(PlayerArrow::SCENE_PATH, [] { return build_arrow(); });
    registry.add(Bullet::SCENE_PATH, [] { return std::make_unique<Bullet>(); });
    register_staff_scenes(registry);
    register_zone_scenes(registry);
}

}  // namespace game
