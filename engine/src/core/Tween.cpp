/*
 * Builds and plays a sequence of timed steps. The builder methods append tweeners and return the
 * tween for chaining; step then feeds time to the current tweener and those marked to run with it,
 * passes unused time on to the next group, and starts over until the loops are done. An apply that
 * returns false kills the whole tween.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace eng {

double apply_ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    double u = 1.0 - t;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return 1.0 - u * u;
        case Ease::QuadInOut: return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * u * u;
        case Ease::CubicOut: return 1.0 - u * u * u;
        case Ease::QuartOut: return 1.0 - u * u * u * u;
        case Ease::QuintOut: return 1.0 - u * u * u * u * u;
        case Ease::SineIn: return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::SineOut: return std::sin(t * kPi / 2.0);
        case Ease::SineInOut: return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::BackOut: {
            // The curve passes its goal before settling: t = 0.5 gives v = -0.5 and a result of
            // about 1.088.
            const double c1 = 1.70158, c3 = c1 + 1.0;
            double v = t - 1.0;
            return 1.0 + c3 * v * v * v + c1 * v * v;
        }
    }
    return t;
}

Tween& Tween::add_tweener(Tweener t) {
    // The first tweener has nothing to run beside. parallel() counts for one tweener only,
    // set_parallel() until it is changed.
    t.with_previous = !tweeners_.empty() && (parallel_all_ || parallel_next_);
    tweeners_.push_back(std::move(t));
    parallel_next_ = false;
    return *this;
}

Tween& Tween::tween_interval(double seconds) {
    // Does nothing but take up time, which delays the tweeners behind it.
    return add_tweener(Tweener{seconds, [](double, bool) { return true; }});
}

Tween& Tween::tween_callback(std::function<void()> fn) {
    Ref<Node> owner = owner_;
    bool bound = owner_.is_set();
    // With a duration of 0 it is complete on its first step. If the tween had an owner that is now
    // gone, fn is not called and the tween ends.
    return add_tweener(Tweener{0.0, [fn, owner, bound](double, bool) {
                                   if (bound && !owner) return false;
                                   fn();
                                   return true;
                               }});
}

Tween& Tween::ease(Ease e) {
    if (!tweeners_.empty()) tweeners_.back().ease = e;
    return *this;
}
Tween& Tween::set_parallel(bool p) {
    parallel_all_ = p;
    return *this;
}
Tween& Tween::parallel() {
    parallel_next_ = true;
    return *this;
}
Tween& Tween::set_loops(int loops) {
    // 0 means endless, and negative counts become 0.
    loops_ = std::max(0, loops);
    return *this;
}
Tween& Tween::set_ignore_time_scale(bool ignore) {
    ignore_time_scale_ = ignore;
    return *this;
}
Tween& Tween::set_process_always(bool always) {
    process_always_ = always;
    return *this;
}

void Tween::kill() { killed_ = true; }

void Tween::reset_steps() {
    for (Tweener& tw : tweeners_) {
        tw.elapsed = 0.0;
        tw.started = false;
        tw.done = false;
    }
    current_ = 0;
}

bool Tween::step(double scaled, double real) {
    // Returns true while there is more to play.
    if (killed_ || finished_) return false;
    double dt = ignore_time_scale_ ? real : scaled;
    bool progressed_time = false;
    while (true) {
        while (current_ < tweeners_.size()) {
            bool all_done = true;
            double leftover = dt;
            // The step: its first tweener and those after it that run with it. Each is looked up
            // by place after its call, which may have added tweeners.
            size_t i = current_;
            for (; i < tweeners_.size() && (i == current_ || tweeners_[i].with_previous); ++i) {
                Tweener& tw = tweeners_[i];
                if (tw.done) continue;
                const bool starts = !tw.started;
                tw.started = true;
                tw.elapsed += dt;
                double t = tw.duration > 0.0 ? std::min(1.0, tw.elapsed / tw.duration) : 1.0;
                if (!tw.apply(apply_ease(tw.ease, t), starts)) {
                    kill();
                    return false;
                }
                if (killed_) return false;
                if (t >= 1.0) {
                    tweeners_[i].done = true;
                    // The group's unused time is the smallest overshoot: for durations 0.1 and 0.2
                    // and a dt of 0.3, the next group gets 0.1.
                    leftover = std::min(leftover, tweeners_[i].elapsed - tweeners_[i].duration);
                } else {
                    all_done = false;
                }
            }
            // current_ stays on the group, and its finished tweeners are skipped next time.
            if (!all_done) return true;
            if (dt > 0.0) progressed_time = true;
            dt = std::max(0.0, leftover);
            current_ = i;
        }
        ++loops_done_;
        if (loops_ == 0 || loops_done_ < loops_) {
            reset_steps();
            // A loop that takes no time would spin forever: wait for the next step.
            if (!progressed_time && dt <= 0.0) return true;
            progressed_time = false;
            continue;
        }
        // Set before the signal, so handlers already find the tween finished.
        finished_ = true;
        finished.emit();
        return false;
    }
}

}  // namespace eng
