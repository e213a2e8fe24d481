#pragma once
// TrapHazard: one fixed hazard on a room's floor that hurts only the player: a dart launcher, a
// fire vent, a falling rock or a spinning saw. It is not a body: the player walks over it and it
// hurts by distance (fire, rock, saw) or through its darts. A placer adds it to the room at a
// floor cell's centre and calls `setup`; the trap stays dormant (drawn, a saw spinning, time held
// at 0) until `activate`, then runs every frame until its room ends with the floor.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Node2D.h"

namespace eng {
class AnimatedSprite2D;
class Sprite2D;
class Tween;
}  // namespace eng

namespace game {

// One row per trap kind. Fire and rock run on a cycle; the dart trap fires every `period`
// seconds from its last dart; the saw hurts whenever the player is in reach.
struct TrapKind {
    std::string_view kind;
    int damage_units;
    float reach;     // px, inclusive (the dart trap: its pressure plate)
    double period;   // s: the fire and rock cycle, the dart interval; 0 for the saw
    int force;       // knockback of a hit (the dart's own is TrapProjectile::FORCE)
    const char* cause;
};

inline constexpr std::array<TrapKind, 4> TRAP_KINDS = {{
    {"dart", 1, 13.0f, 1.65, 120, "Dart Trap"},
    {"fire", 1, 16.0f, 2.25, 110, "Fire Trap"},
    {"rock", 2, 18.0f, 2.8, 110, "Falling Rock"},
    {"saw", 1, 13.0f, 0.0, 110, "Saw Trap"},
}};

// The row of a kind; a kind outside the table is a fire vent.
const TrapKind& trap_kind_row(std::string_view kind);

class TrapHazard : public eng::Node2D {
public:
    static constexpr const char* PLATE_TEXTURE = "assets/sprites/variety/trap_plate.png";
    static constexpr const char* SAW_FRAME_PATTERN = "assets/sprites/variety/traps/saw_%d.png";
    static constexpr int SAW_FRAMES = 6;
    static constexpr double SAW_FPS = 13.0;
    static constexpr const char* SAW_ANIMATION = "spin";
    static constexpr float PLATE_SCALE = 0.8f;
    static constexpr float SAW_SCALE = 0.62f;
    static constexpr eng::Color DART_PLATE_TINT{0.52f, 0.61f, 0.66f, 0.82f};
    static constexpr eng::Color FIRE_PLATE_TINT{0.66f, 0.43f, 0.27f, 0.84f};
    // The random offset of a trap's cycle, drawn once at set-up.
    static constexpr double MAX_PHASE = 1.2;
    static constexpr double HIT_COOLDOWN = 0.55;
    static constexpr int HIT_FORCE = 110;
    static constexpr double DAMAGE_MULTIPLIER = 1.0;
    // Fire burns while the cycle position lies in [BURN_FROM, BURN_TO].
    static constexpr double BURN_FROM = 0.72;
    static constexpr double BURN_TO = 1.42;
    // The rock: warning in [WARN_FROM, FALL_FROM), falls in [FALL_FROM, FALL_TO].
    static constexpr double WARN_FROM = 0.55;
    static constexpr double FALL_FROM = 1.0;
    static constexpr double FALL_TO = 1.14;
    static constexpr double ROCK_SHAKE = 1.6;
    static constexpr float DART_SPEED = 150.0f;

    explicit TrapHazard(std::string name = "TrapHazard");

    // Called once right after the trap was added to its room. The direction (darts) is
    // normalised; zero is right.
    void setup(const std::string& kind, eng::Node* room, eng::Vec2 direction = {1.0f, 0.0f});
    // Starts the per-frame logic; a saw (re)starts spinning.
    void activate();

    const std::string& trap_kind() const { return kind_; }
    const TrapKind& row() const { return trap_kind_row(kind_); }
    eng::Node* room() const { return room_.get(); }
    bool is_active() const { return active_; }
    double time() const { return time_; }
    double phase() const { return phase_; }
    // (time + phase) modulo the kind's cycle; 0 for the saw.
    double cycle_position() const;
    bool is_burning() const { return kind_ == "fire" && lit_; }
    bool is_rock_down() const { return kind_ == "rock" && lit_; }
    double hit_cooldown() const { return cooldown_; }
    eng::Vec2 direction() const { return direction_; }
    eng::Sprite2D* plate() const { return plate_; }
    eng::AnimatedSprite2D* saw() const { return saw_; }
    // The child that draws the trap's marks (arrow, vent strokes and flame, the rock, the saw's
    // shadow) over its plate; the trap redraws it whenever they change.
    eng::Node2D* marks() const { return marks_; }

    void _process(double delta) override;
    // The marks, drawn on `canvas` in the trap's own frame.
    void draw_marks(eng::Node2D& canvas) const;

private:
    bool player_on_plate() const;
    void _damage_nearby(float reach, int units);
    void _fire_dart();
    void _build_look();
    void _redraw();

    std::string kind_ = "fire";
    eng::Ref<eng::Node> room_;
    double time_ = 0.0;
    double phase_ = 0.0;
    double cooldown_ = 0.0;
    bool lit_ = false;  // the flame burns (fire) or the rock is down (rock)
    bool pressed_ = false;
    bool active_ = false;
    eng::Vec2 direction_{1.0f, 0.0f};
    eng::Sprite2D* plate_ = nullptr;
    eng::AnimatedSprite2D* saw_ = nullptr;
    eng::Node2D* marks_ = nullptr;
    eng::Ref<eng::Tween> pulse_;
};

}  // namespace game
