#pragma once
// SilverKey: the floor's key. Walking over it adds a key to the run, marks the floor's key as
// found and saves. On the floors of the last theme it is the gold "Ancient Key".
#include "scenes/items/Pickup.h"

namespace eng {
class AnimatedSprite2D;
}

namespace game {

class SilverKey : public Pickup {
public:
    static constexpr const char* SCENE_PATH = "scenes/items/loot/SilverKey";
    static constexpr const char* ITEM_ID = "utility:silver_key";
    static constexpr int ANCIENT_THEME = 4;

    struct Look {
        const char* name;
        const char* sheet;  // eight 16 x 16 cells of its shine
        eng::Color toast;
    };
    static constexpr Look SILVER{
        "Silver Key", "assets/sprites/variety/final_polish/keys_metal.png", {0.78f, 0.86f, 0.94f}};
    static constexpr Look ANCIENT{
        "Ancient Key", "assets/sprites/variety/final_polish/keys_gold.png", {0.92f, 0.82f, 0.44f}};
    // The key of a floor (numbers below 1 count as 1).
    static const Look& look_for_floor(int floor_number);

    explicit SilverKey(std::string name = "SilverKey");

    void _ready() override;

    const Look& look() const { return *look_; }
    eng::AnimatedSprite2D* shine() const { return shine_; }

protected:
    void _collect(eng::Node2D* body) override;

private:
    const Look* look_ = &SILVER;
    eng::AnimatedSprite2D* shine_ = nullptr;
};

}  // namespace game
