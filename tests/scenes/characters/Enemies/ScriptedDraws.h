#pragma once
// A scripted source for the draws enemies make: each draw takes the next number of the script
// (whole-number draws take it as is, clamped to their range); an empty script draws 0.
#include <algorithm>
#include <deque>

#include "scenes/characters/Enemies/Base/EnemyDrops.h"

namespace qvtest {

class ScriptedDraws : public game::EnemyDraws {
public:
    explicit ScriptedDraws(std::deque<double> script = {}) : script_(std::move(script)) {}
    void push(double v) { script_.push_back(v); }
    double randf() override { return next(); }
    int randi_range(int from, int to) override { return std::clamp(static_cast<int>(next()), from, to); }
    size_t used = 0;

private:
    double next() {
        ++used;
        if (script_.empty()) return 0.0;
        double v = script_.front();
        script_.pop_front();
        return v;
    }
    std::deque<double> script_;
};

// Installs a scripted source for the life of the object.
class ScopedDraws {
public:
    explicit ScopedDraws(ScriptedDraws& d) { game::set_enemy_draws(&d); }
    ~ScopedDraws() { game::set_enemy_draws(nullptr); }
};

}  // namespace qvtest
