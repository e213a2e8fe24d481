#pragma once
// PotionPickup: a potion on the floor, dropped by enemies or spilled by a chest. Walking over it
// adds it to the run's stock. One spilled by a chest first hops out toward the opener and is
// collected into it a moment after landing (`reveal_from_chest`).
#include "engine/core/Object.h"
#include "scenes/items/Pickup.h"
#include "scenes/items/loot/LootTables.h"

namespace eng {
class Sprite2D;
}

namespace game {

class LootBeam;

class PotionPickup : public Pickup {
public:
    static constexpr const char* SCENE_PATH = "scenes/items/loot/PotionPickup";
    static constexpr const char* RARITY_META = "loot_rarity";
    static constexpr eng::Color TOAST_COLOR{0.9f, 0.78f, 0.56f};

    // The hop out of a chest.
    static constexpr float REVEAL_RISE = 10.0f;
    static constexpr float REVEAL_TOWARD = 0.58f;  // of the way to the opener
    static constexpr float REVEAL_MAX_REACH = 18.0f;
    static constexpr float SCATTER_STEP_X = 7.0f;
    static constexpr float SCATTER_STEP_Y = 2.0f;
    static constexpr double REVEAL_MOVE_SECONDS = 0.28;
    static constexpr double REVEAL_SCALE_SECONDS = 0.22;
    static constexpr double REVEAL_FADE_SECONDS = 0.16;
    static constexpr double REVEAL_COLLECT_DELAY = 0.55;

    explicit PotionPickup(std::string name = "PotionPickup");

    // Set before the potion enters the scene (a `PotionType` value).
    int potion_type = int(PotionType::HEALTH);

    void _ready() override;

    // A chest placed this potion at its own position: it hops out (potion `scatter_index` of
    // `scatter_total`) and is collected into `body` 0.55 s after landing, or, when `body` is gone
    // by then, lies on the floor to be walked over. Ignored once collected.
    void reveal_from_chest(eng::Node* body, int scatter_index = 0, int scatter_total = 1);
    // Where the hop ends for a potion at `start` (in its parent's coordinates), with the opener at
    // `opener` in the same coordinates when it has a position.
    static eng::Vec2 reveal_target(eng::Vec2 start, const eng::Vec2* opener, int scatter_index,
                                   int scatter_total);

    bool is_flying() const { return flying_; }
    eng::Sprite2D* sprite() const { return sprite_; }
    LootBeam* ring() const { return ring_.get(); }

protected:
    void _collect(eng::Node2D* body) override;
    bool accepts(const eng::Node2D*) const override { return !flying_; }

private:
    void land();

    eng::Sprite2D* sprite_ = nullptr;
    eng::Ref<LootBeam> ring_;
    eng::Ref<eng::Node> opener_;
    bool flying_ = false;
};

}  // namespace game
