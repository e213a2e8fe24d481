#pragma once
// StaffShot: what the fire, water and earth staffs' shots share on top of ProjectileBase: the
// element, knockback and lifetime of their kind (set once ready, whatever the scene gave), the
// turn to their direction of flight, and the impact effect of their kind, left once per launch
// where the shot ends, whether it hit something or ran out of time.
#include <array>
#include <string_view>

#include "src/misc/ProjectileBase.h"

namespace game {

struct StaffShotKind {
    std::string_view name;
    std::string_view element;
    int knockback;
    double lifetime;  // s
    std::string_view impact_effect;
    float impact_scale;
};

inline constexpr std::array<StaffShotKind, 3> STAFF_SHOT_KINDS = {{
    {"EarthShard", "earth", 150, 1.6, "earth_impact", 0.34f},
    {"Fireball", "fire", 120, 1.7, "fire_impact", 0.66f},
    {"WaterBubble", "water", 100, 2.0, "water_wave", 0.3f},
}};

class StaffShot : public ProjectileBase {
public:
    explicit StaffShot(const StaffShotKind& kind);

    const StaffShotKind& kind() const { return kind_; }
    bool impact_spawned() const { return impact_spawned_; }

    void launch(eng::Vec2 origin, eng::Vec2 direction, float p_speed = -1.0f, int p_damage = -1,
                eng::Node* p_shooter = nullptr) override;
    void despawn() override;

    void _ready() override;
    void _physics_process(double delta) override;

protected:
    // After each tick of flight (the water shot's pulse).
    virtual void after_step(double delta) {}
    virtual void on_launch() {}

private:
    void face();

    const StaffShotKind& kind_;
    bool impact_spawned_ = false;
};

}  // namespace game
