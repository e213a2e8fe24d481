#pragma once
// LootChest: a treasure chest standing in a room. It rolls its tier (Common, Rare or Epic) when
// it enters the scene, shows its prompt while the player is near and opens on E (or a touch on
// touch devices). Opening spends a key unless the chest is free, pays the tier's gold and spills
// its potions, which hop to the player. On the first try a chest may turn out to be a mimic: it
// springs an enemy through its room instead and vanishes.
//
// Its spawner marks it before it enters the scene with the metas below.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/physics/Area2D.h"
#include "scenes/items/loot/LootTables.h"

namespace eng {
class AnimatedSprite2D;
class CollisionShape2D;
class StaticBody2D;
}  // namespace eng

namespace game {

class LootBeam;
class RoomLabel;

class LootChest : public eng::Area2D {
public:
    static constexpr const char* SCENE_PATH = "scenes/items/loot/LootChest";
    // Metas set by spawners (absent reads as false).
    static constexpr const char* SECRET_GUARDIAN_REWARD = "secret_guardian_reward";  // always Epic
    static constexpr const char* TRIAL_REWARD = "trial_reward";                      // always Rare
    static constexpr const char* FREE_OPEN = "free_open";      // opens without a key, spends none
    static constexpr const char* FORCE_MIMIC = "force_mimic";  // a mimic, whose prompt reads open

    static constexpr float NEAR_DISTANCE = 25.0f;
    static constexpr int MIMIC_CHANCE = 8;  // per cent, decided on the first try
    static constexpr eng::Vec2 SHAPE_SIZE{18.0f, 16.0f};
    static constexpr float SPRITE_SCALE = 1.08f;
    static constexpr eng::Color LOCKED_FLASH{1.0f, 0.55f, 0.55f};
    static constexpr eng::Color MIMIC_COLOR{1.0f, 0.38f, 0.28f};
    static constexpr eng::Color MIMIC_GLOW{1.0f, 0.34f, 0.26f, 0.9f};
    static constexpr const char* OPEN_PROMPT = "E - OPEN";
    static constexpr const char* LOCKED_PROMPT = "E - LOCKED";

    explicit LootChest(std::string name = "LootChest");

    bool opened = false;

    void _ready() override;
    void _process(double delta) override;
    void _input(eng::InputEvent& event) override;
    void _on_body_entered(eng::Node2D* body);
    void _on_body_exited(eng::Node2D* body);
    // One try to open the chest for a body (only the player's counts).
    void try_open(eng::Node2D* body);

    int loot_tier() const { return loot_tier_; }
    const std::string& loot_rarity() const { return loot_rarity_; }
    const ChestTier& tier() const { return CHEST_TIERS[size_t(loot_tier_)]; }
    bool mimic_checked() const { return mimic_checked_; }
    bool is_mimic() const { return is_mimic_; }
    bool player_nearby() const { return player_nearby_; }
    RoomLabel* prompt() const { return prompt_; }
    eng::AnimatedSprite2D* sprite() const { return sprite_; }
    eng::CollisionShape2D* shape() const { return shape_; }
    LootBeam* rarity_beam() const { return rarity_beam_.get(); }

    // The prompt's text for the run's key count and the chest's marks.
    static const char* prompt_text(int keys, bool force_mimic, bool free_open);
    // The toast of an opened chest of a tier; "" for Common.
    static std::string open_toast(int tier);
    // A glow ring at a world position under the caller's current scene: a closed ring of 16
    // segments, radius 10, that grows to twice its size and fades out in 0.26 s.
    static void show_glow_ring(const eng::Node* from, eng::Vec2 world_position, eng::Color color);

private:
    bool meta_flag(const char* key) const;
    void roll_tier();
    void build_sprite();
    void make_prompt();
    void make_footprint();
    void set_near(eng::Node2D* body);
    void clear_near();
    bool touches_shape(eng::Vec2 world) const;
    void open_for(eng::Node2D* body);
    void spring_mimic();
    void flash_locked();
    void spill_potion(int index, int total, eng::Ref<eng::Node2D> opener);

    int loot_tier_ = 0;
    std::string loot_rarity_ = "Common";
    bool mimic_checked_ = false;
    bool is_mimic_ = false;
    bool player_nearby_ = false;
    eng::Ref<eng::Node2D> nearby_player_;
    eng::Ref<LootBeam> rarity_beam_;
    RoomLabel* prompt_ = nullptr;
    eng::AnimatedSprite2D* sprite_ = nullptr;
    eng::CollisionShape2D* shape_ = nullptr;
    eng::Ref<eng::Tween> flash_;
};

}  // namespace game
