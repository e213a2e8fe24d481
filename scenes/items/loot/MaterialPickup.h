#pragma once
// MaterialPickup: an upgrade material on the floor. It lands with a small squash and four
// sparks in its accent colour, carries a Rare ring and bobs until walked over; collecting adds
// it to the run's stock with its own pick-up sound and a run-log line.
#include "scenes/items/Pickup.h"
#include "scenes/items/loot/LootTables.h"

namespace eng {
class Sprite2D;
}

namespace game {

class LootBeam;

class MaterialPickup : public Pickup {
public:
    static constexpr const char* SCENE_PATH = "scenes/items/loot/MaterialPickup";
    static constexpr float BOB_RATE = 3.8f;  // radians a second
    static constexpr float BOB_UNITS = 1.25f;
    static constexpr int SPARK_COUNT = 4;

    explicit MaterialPickup(std::string name = "MaterialPickup");

    // Set before the material enters the scene.
    std::string item_id = "upgrade_powder";

    const MaterialLook& look() const { return look_; }
    eng::Sprite2D* sprite() const { return sprite_; }
    LootBeam* ring() const { return ring_; }

    void _ready() override;
    void _process(double delta) override;

protected:
    void _collect(eng::Node2D* body) override;

private:
    void land();
    void burst_sparks();

    MaterialLook look_;
    eng::Sprite2D* sprite_ = nullptr;
    LootBeam* ring_ = nullptr;
    float bob_start_ = 0.0f;
    double age_ = 0.0;
};

}  // namespace game
