#pragma once
// A world for enemies in a fight: the enemy test world with a recording stand-in for the player
// (a body in the group "player" that notes every hit it takes), ticks that keep it at a chosen
// distance, and the shots of a kind found in the scene.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/CharacterBody2D.h"
#include "engine/physics/Shape2D.h"
#include "scenes/characters/DamageReceiver.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "tests/scenes/characters/Enemies/EnemyTestWorld.h"

namespace qvtest {

// The player's stand-in: on the player's layer, in the group, and noting each plain hit.
class RecordingTarget : public eng::CharacterBody2D, public game::DamageReceiver {
public:
    struct Hit {
        int units;
        eng::Vec2 dir;
        int force;
    };
    RecordingTarget() : CharacterBody2D("Target") {
        set_collision_layer(2);
        set_collision_mask(1);
        add_shape(eng::Shape2D::circle(5.0f));
        add_to_group("player");
    }
    void take_damage(int units, eng::Vec2 dir, int force) override { hits.push_back({units, dir, force}); }
    std::vector<Hit> hits;
};

class EnemyFightTest : public EnemyTest {
protected:
    RecordingTarget* add_target(eng::Vec2 at) {
        auto t = std::make_unique<RecordingTarget>();
        t->position = at;
        return static_cast<RecordingTarget*>(scene()->add_child(std::move(t)));
    }
    // Ticks `n` times, each time first putting the target `dist` px from the enemy along `way`.
    void tick_at(game::EnemyController* e, RecordingTarget* t, float dist, int n = 1,
                 eng::Vec2 way = {1, 0}) {
        for (int i = 0; i < n; ++i) {
            t->set_global_position(e->get_global_position() + way * dist);
            tick();
        }
    }
    // The live shots of a class under the current scene, in the order they were added.
    template <class T>
    std::vector<T*> shots() const {
        std::vector<T*> out;
        for (const auto& c : scene()->children())
            if (auto* s = dynamic_cast<T*>(c.get()); s && !s->is_queued_for_deletion()) out.push_back(s);
        return out;
    }
    // Notes the shots of a class that appeared since the last call (they may hit and go soon).
    template <class T>
    std::vector<T*> new_shots() {
        std::vector<T*> out;
        for (T* s : shots<T>())
            if (seen_.insert(s->get_instance_id().value).second) out.push_back(s);
        return out;
    }
    static int ticks_for(double seconds) { return static_cast<int>(std::ceil(seconds * 60.0 - 1e-9)); }

private:
    std::set<uint64_t> seen_;
};

}  // namespace qvtest
