#pragma once
// Tweens: timed property steps run in sequence or in parallel, owned by a node.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, CubicOut, QuartOut, QuintOut, SineIn, SineOut, SineInOut, BackOut };

// Maps progress t in [0, 1] through an easing curve.
double apply_ease(Ease e, double t);

inline double tween_lerp(double a, double b, double t) { return a + (b - a) * t; }
inline float tween_lerp(float a, float b, double t) { return a + (b - a) * static_cast<float>(t); }
inline Vec2 tween_lerp(Vec2 a, Vec2 b, double t) { return a.lerp(b, static_cast<float>(t)); }
inline Color tween_lerp(Color a, Color b, double t) { return a.lerp(b, static_cast<float>(t)); }

class Tween : public Object {
public:
    // Animates a value from its current reading (taken when the step starts) to `to`.
    template <class T>
    Tween& tween_property(Node* target, std::function<T()> get, std::function<void(T)> set, T to, double duration) {
        Ref<Node> ref(target);
        return add_tweener(Tweener{duration, [ref, get, set, to, from = T{}](double t, bool starts) mutable {
                                       if (!ref) return false;
                                       if (starts) from = get();
                                       set(tween_lerp(from, to, t));
                                       return true;
                                   }});
    }
    // Same, from a fixed starting value.
    template <class T>
    Tween& tween_property_from(Node* target, std::function<void(T)> set, T from, T to, double duration) {
        Ref<Node> ref(target);
        return add_tweener(Tweener{duration, [ref, set, from, to](double t, bool) {
                                       if (!ref) return false;
                                       set(tween_lerp(from, to, t));
                                       return true;
                                   }});
    }
    Tween& tween_interval(double seconds);
    Tween& tween_callback(std::function<void()> fn);

    // Easing of the last added step's tweener.
    Tween& ease(Ease e);
    // After this, each added tweener runs alongside the previous one.
    Tween& set_parallel(bool p = true);
    // The next added tweener runs alongside the previous one.
    Tween& parallel();
    // 0 loops forever; 1 (the default) runs once.
    Tween& set_loops(int loops = 0);
    Tween& set_ignore_time_scale(bool ignore = true);
    // Keeps running while the tree is paused, whatever the owner's process mode.
    Tween& set_process_always(bool always = true);

    void kill();
    bool is_running() const { return !killed_ && !finished_; }
    bool is_valid() const { return !killed_; }

    Signal<> finished;

private:
    friend class SceneTree;
    struct Tweener {
        double duration = 0.0;
        // Applies eased progress t; `starts` on the first call of each run, where a step that
        // begins from the current value reads it. False when its target is gone.
        std::function<bool(double t, bool starts)> apply;
        Ease ease = Ease::Linear;
        double elapsed = 0.0;
        bool started = false;
        bool done = false;
        bool with_previous = false;  // runs in the same step as the tweener before it
    };
    Tween& add_tweener(Tweener t);
    // Advances; returns false once the tween is over (finished or killed).
    bool step(double scaled, double real);
    void reset_steps();

    Ref<Node> owner_;
    // All the steps' tweeners in one list, each step a run of them (see `with_previous`), so
    // that a running tween reads one block besides itself.
    std::vector<Tweener> tweeners_;
    size_t current_ = 0;  // the first tweener of the running step
    bool parallel_all_ = false;
    bool parallel_next_ = false;
    int loops_ = 1;
    int loops_done_ = 0;
    bool ignore_time_scale_ = false;
    bool process_always_ = false;
    bool killed_ = false;
    bool finished_ = false;
};

}  // namespace eng
