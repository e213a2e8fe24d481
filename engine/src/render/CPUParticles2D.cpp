/*
 * Simulates a fixed pool of particles on the CPU: step() ages and moves the living ones, then
 * fills free slots as the emission cycle demands, and _draw() paints what is alive. Positions are
 * stored in the node's space or in world space depending on local_coords, and spawn() and _draw()
 * must agree on which. Turning emission off leaves living particles to run out their time.
 */
#include "engine/render/CPUParticles2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneTree.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void CPUParticles2D::set_emitting(bool on) {
    // Only a change from off to on starts a new cycle, so setting true repeatedly does not disturb
    // the timing.
    if (on && !emitting_) {
        cycle_time_ = 0.0;
        emitted_in_cycle_ = 0;
    }
    emitting_ = on;
}

void CPUParticles2D::restart() {
    for (auto& p : parts_) p.alive = false;
    cycle_time_ = 0.0;
    emitted_in_cycle_ = 0;
    emitting_ = true;
    queue_redraw();
}

int CPUParticles2D::live_count() const {
    int n = 0;
    for (auto& p : parts_) n += p.alive;
    return n;
}

// Expects the stops in ascending offset order. Times outside the ramp take the nearest end colour,
// and an empty ramp gives white, which leaves the particle's colour unchanged.
Color CPUParticles2D::ramp_at(float t) const {
    if (color_ramp.empty()) return {1, 1, 1, 1};
    if (t <= color_ramp.front().offset) return color_ramp.front().color;
    for (size_t i = 1; i < color_ramp.size(); ++i) {
        const ColorStop &a = color_ramp[i - 1], &b = color_ramp[i];
        if (t <= b.offset) {
            float span = b.offset - a.offset;
            // Two stops at the same offset make a hard step, and the test avoids dividing by zero.
            return span > 0 ? a.color.lerp(b.color, (t - a.offset) / span) : b.color;
        }
    }
    return color_ramp.back().color;
}

void CPUParticles2D::spawn(Particle& p) {
    float base = direction.is_zero_approx() ? 0.0f : direction.angle();
    float a = base + float(rng_.randf_range(-spread, spread)) * kDegToRad;
    float speed = float(rng_.randf_range(initial_velocity_min, initial_velocity_max));
    Vec2 start{};
    if (emission_radius > 0.0f) {
        float ang = float(rng_.randf_range(0.0, 6.283185307179586));
        // The square root spreads starts evenly over the disc: a quarter of them fall within half
        // the radius, which covers a quarter of the area. A plain random radius would crowd the
        // centre.
        float r = emission_radius * std::sqrt(float(rng_.randf()));
        start = Vec2::from_angle(ang) * r;
    }
    if (local_coords) {
        p.pos = start;
        p.vel = Vec2::from_angle(a) * speed;
    } else {
        Transform2D g = get_global_transform();
        p.pos = g.xform(start);
        // A velocity takes the node's rotation and scale but not its position, hence basis_xform.
        p.vel = g.basis_xform(Vec2::from_angle(a) * speed);
    }
    p.age = 0.0;
    p.alive = true;
}

void CPUParticles2D::step(double delta) {
    if (!seeded_) {
        rng_.set_seed(random_seed);
        seeded_ = true;
    }
    int n = std::max(0, amount);
    // Follows changes of amount while running; shrinking the pool drops the particles in the slots
    // cut off.
    if (int(parts_.size()) != n) parts_.resize(size_t(n));
    double life = std::max(0.001, lifetime);
    float dt = float(delta);
    for (auto& p : parts_) {
        if (!p.alive) continue;
        p.age += delta;
        if (p.age >= life) {
            p.alive = false;
            continue;
        }
        p.vel += gravity * dt;
        if (damping > 0.0f) p.vel = p.vel.move_toward({}, damping * dt);
        p.pos += p.vel * dt;
    }
    // Emission comes after movement, so a new particle starts at age 0 and first moves on the next
    // step.
    if (emitting_ && n > 0) {
        cycle_time_ += delta;
        // Particle k of a cycle leaves at k / n of the (explosiveness-shortened) lifetime.
        double window = life * (1.0 - std::clamp(double(explosiveness), 0.0, 1.0));
        // With n = 8, lifetime 1 and explosiveness 0.5 the window is 0.5; at cycle time 0.25 that
        // gives 4 + 1 = 5 due. The + 1 lets the first particle leave at once, and explosiveness 1
        // makes all due together.
        int due = window <= 0.0 ? n : std::min(n, int(std::floor(cycle_time_ / window * n)) + 1);
        for (; emitted_in_cycle_ < due; ++emitted_in_cycle_) {
            auto it = std::find_if(parts_.begin(), parts_.end(), [](const Particle& p) { return !p.alive; });
            // With no free slot the count stays behind, and the next step in this cycle tries
            // again.
            if (it == parts_.end()) break;
            spawn(*it);
        }
        if (cycle_time_ >= life) {
            // Subtracting keeps the time that ran over the end, so the cycle does not drift with
            // the step length.
            cycle_time_ -= life;
            emitted_in_cycle_ = 0;
            if (one_shot) emitting_ = false;
        }
    }
    int live = live_count();
    if (live > 0 || was_active_) queue_redraw();
    // Reported on the step where the last particle dies with emission off, not when emission
    // stops.
    if (was_active_ && live == 0 && !emitting_) finished.emit();
    was_active_ = live > 0;
}

void CPUParticles2D::_draw() {
    double life = std::max(0.001, lifetime);
    Transform2D inv;
    if (!local_coords) {
        // The item is drawn through its transform between ticks: undo that one.
        const SceneTree* tree = get_tree();
        float f = tree ? float(tree->step_info().draw_fraction) : 1.0f;
        inv = (f >= 1.0f ? get_global_transform() : get_draw_global_transform(f)).affine_inverse();
    }
    float s = scale_amount;
    for (const Particle& p : parts_) {
        if (!p.alive) continue;
        Vec2 at = local_coords ? p.pos : inv.xform(p.pos);
        Color c = color * ramp_at(float(p.age / life));
        if (texture) {
            Vec2 size = texture->get_size() * s;
            draw_texture_rect(texture, Rect2(at - size * 0.5f, size), c);
        } else {
            draw_rect(Rect2(at - Vec2{s, s} * 0.5f, {s, s}), c);
        }
    }
}

}  // namespace eng
