#pragma once
// Simple particles simulated on the CPU: `amount` particles live `lifetime` seconds each,
// leave in `direction` within +-`spread` degrees at a speed between the two velocities, fall
// with `gravity`, and are coloured by `color` times the colour ramp over their life. Drawn as
// squares of `scale_amount` pixels, or as `texture` centred. World coordinates unless
// `local_coords`. The same seed gives the same particles.
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Random.h"
#include "engine/render/Node2D.h"

namespace eng {

class CPUParticles2D : public Node2D {
public:
    using Node2D::Node2D;

    struct ColorStop {
        float offset;  // 0..1 of the life
        Color color;
    };

    int amount = 8;
    double lifetime = 1.0;
    bool one_shot = false;
    float explosiveness = 0.0f;  // 0: spread over the lifetime, 1: all at once
    Vec2 direction{1, 0};
    float spread = 45.0f;  // degrees either side
    float initial_velocity_min = 0.0f, initial_velocity_max = 0.0f;
    Vec2 gravity{0, 0};
    float damping = 0.0f;  // pixels per second lost each second
    float emission_radius = 0.0f;
    float scale_amount = 1.0f;
    Color color{1, 1, 1, 1};
    std::vector<ColorStop> color_ramp;  // sorted by offset; empty: no ramp
    TextureRef texture;
    bool local_coords = false;
    uint64_t random_seed = 0;

    void set_emitting(bool on);
    bool is_emitting() const { return emitting_; }
    // Kills every particle and starts emitting afresh.
    void restart();
    int live_count() const;
    Signal<> finished;  // a one-shot burst has no particle left

    // Steps the simulation (also called every frame while in the tree).
    void step(double delta);
    void _process(double delta) override { step(delta); }
    void _draw() override;

    Color ramp_at(float t) const;

private:
    struct Particle {
        Vec2 pos, vel;
        double age = 0.0;
        bool alive = false;
    };
    void spawn(Particle& p);

    std::vector<Particle> parts_;
    bool emitting_ = true;
    double cycle_time_ = 0.0;
    int emitted_in_cycle_ = 0;
    bool seeded_ = false;
    bool was_active_ = false;
    Pcg32 rng_;
};

}  // namespace eng
