/*
 * Runs four kinds of trap from one class, branching on the kind name that setup stores. _process
 * advances a clock, cycle_position folds it with the random phase, and for fire and rock the
 * result drives both the damage window and the picture. Fire, rock and saw hurt through a distance
 * test with a common cooldown, while the dart kind spawns a projectile that does its own damage.
 * Call setup before activate, since it builds the child nodes and resets the clock. A child node
 * draws the marks by calling back into the trap.
 */
#include "scenes/rooms/variety/TrapHazard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/math/Random.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/variety/TrapProjectile.h"

namespace game {

namespace {

// The length is tested after normalising, so a vector with no direction becomes right and the
// darts and the arrow get a unit vector.
eng::Vec2 unit_or_right(eng::Vec2 v) {
    eng::Vec2 n = v.normalized();
    return n.length_squared() > 0.0f ? n : eng::Vec2{1.0f, 0.0f};
}

// Looks of the drawn parts.
constexpr eng::Color kDartArrow{0.88f, 0.82f, 0.56f, 0.92f};
constexpr eng::Color kVentStroke{0.92f, 0.58f, 0.3f, 0.82f};
constexpr eng::Color kFlameOuter{1.0f, 0.38f, 0.08f, 0.68f};
constexpr eng::Color kFlameInner{1.0f, 0.78f, 0.2f, 0.8f};
constexpr eng::Color kRockRing{0.18f, 0.16f, 0.15f, 1.0f};
constexpr eng::Color kRockCrack{0.42f, 0.36f, 0.3f, 1.0f};
constexpr eng::Color kRock{0.35f, 0.31f, 0.28f, 0.96f};
constexpr eng::Color kSawShadow{0.02f, 0.025f, 0.03f, 0.36f};

// Draws its trap's marks; it comes after the plate and the saw, so it draws over them.
class TrapMarks : public eng::Node2D {
public:
    explicit TrapMarks(const TrapHazard& trap) : Node2D("Marks"), trap_(trap) {}
    void _draw() override { trap_.draw_marks(*this); }

private:
    const TrapHazard& trap_;
};

}  // namespace

const TrapKind& trap_kind_row(std::string_view kind) {
    for (const TrapKind& k : TRAP_KINDS)
        if (k.kind == kind) return k;
    return TRAP_KINDS[1];
}

TrapHazard::TrapHazard(std::string name) : Node2D(std::move(name)) {
    z_index = 0;
    set_process(false);
}

void TrapHazard::setup(const std::string& kind, eng::Node* room, eng::Vec2 direction) {
    // Storing the name from the row, not the argument, turns an unknown kind into "fire", so the
    // string tests elsewhere always match one branch.
    kind_ = std::string(trap_kind_row(kind).kind);
    room_ = eng::Ref<eng::Node>(room);
    direction_ = unit_or_right(direction);
    phase_ = eng::global_rng().randf() * MAX_PHASE;
    time_ = 0.0;
    cooldown_ = 0.0;
    lit_ = false;
    pressed_ = false;
    _build_look();
    _redraw();
}

void TrapHazard::_redraw() {
    if (marks_) marks_->queue_redraw();
}

void TrapHazard::_build_look() {
    if (kind_ == "dart" || kind_ == "fire") {
        if (!plate_) plate_ = add_child_new<eng::Sprite2D>("Plate");
        plate_->set_texture(eng::load_texture(PLATE_TEXTURE));
        plate_->scale = {PLATE_SCALE, PLATE_SCALE};
        plate_->modulate = kind_ == "dart" ? DART_PLATE_TINT : FIRE_PLATE_TINT;
    }
    if (kind_ == "saw" && !saw_) {
        auto frames = std::make_shared<eng::SpriteFrames>();
        frames->add_animation(SAW_ANIMATION);
        frames->set_animation_speed(SAW_ANIMATION, SAW_FPS);
        frames->set_animation_loop(SAW_ANIMATION, true);
        for (int i = 0; i < SAW_FRAMES; ++i) {
            char path[96];
            std::snprintf(path, sizeof path, SAW_FRAME_PATTERN, i);
            frames->add_frame(SAW_ANIMATION, eng::load_texture(path));
        }
        saw_ = add_child_new<eng::AnimatedSprite2D>("Saw");
        saw_->set_sprite_frames(frames);
        saw_->scale = {SAW_SCALE, SAW_SCALE};
        saw_->position = {0.0f, -1.0f};
        saw_->play(SAW_ANIMATION);
    }
    // The marks draw over the plate; the saw's shadow lies under its blade.
    if (!marks_) marks_ = add_child_new<TrapMarks>(*this);
    move_child(marks_, saw_ ? 0 : int(get_child_count()) - 1);
}

void TrapHazard::activate() {
    active_ = true;
    set_process(true);
    if (saw_) saw_->play(SAW_ANIMATION);
}

double TrapHazard::cycle_position() const {
    const double cycle = row().period;
    if (kind_ == "saw" || cycle <= 0.0) return 0.0;
    // With fire's period of 2.25, a phase of 1.0 and a time of 2.0 give 3.0, which wraps to 0.75,
    // just inside the burn window.
    return std::fmod(time_ + phase_, cycle);
}

bool TrapHazard::player_on_plate() const {
    eng::Node2D* body = links::player_body(this);
    if (!body) return false;
    const float reach = TRAP_KINDS[0].reach;
    return get_global_position().distance_squared_to(body->get_global_position()) <= reach * reach;
}

void TrapHazard::_process(double delta) {
    time_ += delta;
    cooldown_ = std::max(0.0, cooldown_ - delta);
    const bool pressure = player_on_plate();
    const TrapKind& k = row();

    if (kind_ == "dart") {
        // Pressure fires only on the frame the player steps on, since pressed_ still holds the
        // last frame's answer. With a phase of 0.9 the first timed dart comes at 2.55 s; any dart
        // then drops the phase, so the next timed one follows 1.65 s later.
        if ((pressure && !pressed_) || time_ >= k.period + phase_) {
            time_ = 0.0;
            phase_ = 0.0;
            _fire_dart();
        }
    } else if (kind_ == "fire") {
        const double c = cycle_position();
        const bool burning = c >= BURN_FROM && c <= BURN_TO;
        if (burning != lit_) {
            lit_ = burning;
            _redraw();
        }
        // The burn lasts 0.70 s against a 0.55 s cooldown, so a player who stays in reach can be
        // hit twice in one burn.
        if (burning) _damage_nearby(k.reach, k.damage_units);
    } else if (kind_ == "rock") {
        const double c = cycle_position();
        if (c >= FALL_FROM && c <= FALL_TO) {
            // lit_ marks this fall as handled: damage and shake happen on its first frame only, so
            // a player who walks under the rock later in the fall is not hurt.
            if (!lit_) {
                lit_ = true;
                _damage_nearby(k.reach, k.damage_units);
                links::impact_feedback(this, ROCK_SHAKE);
            }
        } else {
            // Up once the fall is past (or, after a long stall, once the cycle wrapped).
            lit_ = false;
        }
        // The warning ring shrinks continuously, so the rock is redrawn every frame, unlike the
        // fire, which is redrawn when it turns on or off.
        _redraw();
    } else if (kind_ == "saw") {
        _damage_nearby(k.reach, k.damage_units);
    }
    pressed_ = pressure;
}

void TrapHazard::_damage_nearby(float reach, int units) {
    if (cooldown_ > 0.0) return;
    eng::Node2D* body = links::player_body(this);
    if (!body) return;
    const eng::Vec2 from = get_global_position();
    const eng::Vec2 at = body->get_global_position();
    if (from.distance_squared_to(at) > reach * reach) return;
    // The cooldown starts only once a body is in reach, so a miss does not delay the next hit.
    cooldown_ = HIT_COOLDOWN;
    if (Player* p = dynamic_cast<Player*>(body))
        p->take_enemy_damage(units, (at - from).normalized(), HIT_FORCE, DAMAGE_MULTIPLIER, row().cause);
}

void TrapHazard::_fire_dart() {
    auto* dart = static_cast<TrapProjectile*>(links::add_to_scene(this, std::make_unique<TrapProjectile>()));
    if (!dart) return;
    dart->set_global_position(get_global_position());
    dart->setup(direction_, DART_SPEED);

    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    // A dart fired during the 0.16 s pulse would otherwise leave two tweens writing the same
    // scale. The new pulse ends at 1.0, so stopping the old one midway leaves no lasting
    // distortion.
    if (eng::Tween* running = pulse_.get()) running->kill();
    auto get = [this] { return scale; };
    auto set = [this](eng::Vec2 v) { scale = v; };
    eng::Tween* tw = tree->create_tween(this);
    tw->tween_property<eng::Vec2>(this, get, set, {0.88f, 0.88f}, 0.04);
    tw->tween_property<eng::Vec2>(this, get, set, {1.08f, 1.08f}, 0.05);
    tw->tween_property<eng::Vec2>(this, get, set, {1.0f, 1.0f}, 0.07);
    pulse_ = eng::Ref<eng::Tween>(tw);
}

void TrapHazard::draw_marks(eng::Node2D& canvas) const {
    if (kind_ == "dart") {
        const eng::Vec2 d = direction_;
        // s is d turned by a quarter. For a direction of right, the tip is (4, 0) and the barbs
        // end at (1, 2.5) and (1, -2.5).
        const eng::Vec2 s{-d.y, d.x};
        canvas.draw_line(d * -4.0f, d * 4.0f, kDartArrow);
        canvas.draw_line(d * 4.0f, d + s * 2.5f, kDartArrow);
        canvas.draw_line(d * 4.0f, d - s * 2.5f, kDartArrow);
    } else if (kind_ == "fire") {
        for (float x : {-3.0f, 0.0f, 3.0f}) canvas.draw_line({x, -3.0f}, {x, 3.0f}, kVentStroke);
        if (lit_) {
            canvas.draw_circle({0.0f, -7.0f}, 4.5f, kFlameOuter);
            canvas.draw_circle({0.0f, -10.0f}, 2.4f, kFlameInner);
        }
    } else if (kind_ == "rock") {
        const double c = cycle_position();
        if (lit_) {
            canvas.draw_circle({0.0f, -1.0f}, 7.0f, kRock);
        } else if (c >= WARN_FROM && c < FALL_FROM) {
            // t runs from 0 to 1 across the warning. At a cycle position of 0.775 it is 0.5,
            // giving a radius of 9.25 and a ring alpha of 0.56.
            const float t = std::clamp(float((c - WARN_FROM) / (FALL_FROM - WARN_FROM)), 0.0f, 1.0f);
            const float radius = 12.0f + (6.5f - 12.0f) * t;
            eng::Color ring = kRockRing;
            ring.a = 0.42f + 0.28f * t;
            canvas.draw_arc({}, radius, 0.0f, 2.0f * float(M_PI), 20, ring);
            eng::Color crack = kRockCrack;
            crack.a = 0.5f + 0.28f * t;
            canvas.draw_line({-4.0f, 2.0f}, {4.0f, 2.0f}, crack);
        }
    } else if (kind_ == "saw") {
        canvas.draw_circle({0.0f, 5.0f}, 8.0f, kSawShadow);
    }
}

}  // namespace game
