#pragma once
// A world for boss fights: the enemy fight world with a boss placed in the fixture room (walls at
// x = -80..-64 and 80..96, y = -64..-48 and 64..80), its first 0.55 s of cooldown spent or not,
// the boss shots it fires noted as direction, speed and variant, and the recorded drawing of a
// node read back by colour.
#include <cmath>
#include <vector>

#include "engine/render/CanvasItem.h"
#include "scenes/characters/Enemies/Bosses/EnemyBoss.h"
#include "scenes/characters/Enemies/Bosses/Projectiles/BossProjectile.h"
#include "tests/scenes/characters/Enemies/EnemyFightWorld.h"

namespace qvtest {

struct ShotSeen {
    float angle;  // radians from +x
    float speed;
    std::string variant;
    eng::Vec2 from;
};

class BossTest : public EnemyFightTest {
protected:
    // A boss of `id` at `at` in a fixture room (or in the plain scene without a room).
    game::EnemyController* boss_in_room(const std::string& id, eng::Vec2 at = {}, bool with_room = true) {
        room_ = with_room ? add_room() : nullptr;
        game::EnemyController* b = spawn(id, room_, at);
        if (room_) room_->activate(1);
        return b;
    }
    // The boss shots that appeared since the last call, in order.
    std::vector<ShotSeen> new_boss_shots() {
        std::vector<ShotSeen> out;
        for (game::BossProjectile* s : new_shots<game::BossProjectile>())
            out.push_back({s->direction.angle(), s->speed, s->variant, s->get_global_position()});
        return out;
    }
    // The points drawn in a colour (within 0.005 on each channel), after a redraw.
    static std::vector<eng::Vec2> drawn_in(eng::CanvasItem& item, eng::Color c) {
        item.queue_redraw();
        item.update_drawing();
        std::vector<eng::Vec2> out;
        for (const eng::CanvasVertex& v : item.vertices())
            if (std::fabs(v.color.r - c.r) < 0.005f && std::fabs(v.color.g - c.g) < 0.005f &&
                std::fabs(v.color.b - c.b) < 0.005f && std::fabs(v.color.a - c.a) < 0.005f)
                out.push_back(v.pos);
        return out;
    }
    // The farthest of some points from a centre (0 for none).
    static float reach_of(const std::vector<eng::Vec2>& pts, eng::Vec2 centre) {
        float r = 0.0f;
        for (eng::Vec2 p : pts) r = std::max(r, p.distance_to(centre));
        return r;
    }

    FixtureRoom* room_ = nullptr;
};

}  // namespace qvtest
