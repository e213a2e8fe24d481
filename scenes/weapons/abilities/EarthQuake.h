#pragma once
// EarthQuake: a ring of shaking ground, `radius` px round a point, that hurts every fighter in
// it but its shooter with earth damage every `tick` seconds for `duration` seconds, the first
// tick at once. Its maker calls `begin` and then adds it to the scene; a quake that comes into
// the scene without `begin` frees itself at once.
#include "engine/math/Color.h"
#include "scenes/weapons/abilities/ElementZone.h"

namespace eng {
class CollisionShape2D;
class Line2D;
}  // namespace eng

namespace game {

class EarthQuake : public ElementZone {
public:
    static constexpr const char* SCENE_PATH = "scenes/weapons/abilities/EarthQuake";
    static constexpr int RING_SEGMENTS = 24;
    static constexpr eng::Color RING_COLOUR{0.6f, 0.45f, 0.3f, 0.7f};

    EarthQuake();

    float radius = 56.0f;
    double duration = 0.6;
    double tick = 0.15;
    int dps = 3;  // units per tick
    int knockback = 200;

    void begin(eng::Vec2 origin, eng::Node* shooter);
    bool begun() const { return begun_; }
    double time_left() const { return time_left_; }

    void _ready() override;
    void _physics_process(double delta) override;

private:
    void damage();

    bool begun_ = false;
    double time_left_ = 0.0;
    double countdown_ = 0.0;
};

}  // namespace game
