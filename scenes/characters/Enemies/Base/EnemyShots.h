#pragma once
// EnemyShots: the enemy controller's part for the shots it fires. A shot starts 7 px ahead of the
// sprite along its direction and 2 px up (5 px ahead of the body without a sprite). The origin is
// taken when the shot is asked for; the shot itself is made at the end of the step, with the
// enemy's floor factor and name as they are then, under the current scene, and dropped when the
// enemy, its scene or the current scene is gone by then. Rings start along +x (they are not
// aimed), fans spread evenly round the aimed direction, and the knife is thrown at once from the
// enemy's own position.
#include <string>

#include "engine/math/Vec2.h"

namespace game {

class EnemyController;

class EnemyShots {
public:
    static constexpr float SPRITE_AHEAD = 7.0f;
    static constexpr float SPRITE_RISE = -2.0f;
    static constexpr float BODY_AHEAD = 5.0f;
    static constexpr float PLACE_AHEAD = 10.0f;  // a shot that cannot be launched
    static constexpr const char* GROUP = "enemy_projectile";

    explicit EnemyShots(EnemyController& owner) : owner_(owner) {}

    eng::Vec2 projectile_origin(eng::Vec2 dir) const;
    // One shot of `scene` along `dir`, made at the end of the step.
    void spawn_projectile(const std::string& scene, eng::Vec2 dir, float speed, int damage,
                          double scale = 1.0);
    // The deferred half: the shot made now from `origin`.
    void spawn_projectile_now(const std::string& scene, eng::Vec2 dir, float speed, int damage, double scale,
                              eng::Vec2 origin);
    // `count` shots at 2 pi i / count from +x.
    void spawn_radial(const std::string& scene, int count, float speed, int damage, double scale = 1.0);
    // `count` shots at (i - (count - 1) / 2) x spacing round `dir`, scale 1.
    void fire_fan(const std::string& scene, eng::Vec2 dir, int count, float spacing, float speed, int damage);
    // A knife thrown at once from the enemy's position; it keeps its scene's damage.
    void throw_knife(eng::Vec2 dir, float speed);

private:
    EnemyController& owner_;
};

}  // namespace game
