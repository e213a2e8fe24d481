#pragma once
// LoreScroll: an ancient scroll lying on a room's floor. The player collects it by walking onto
// it or standing within 18 px of it; it reveals one thing the run has not found yet, a codex page
// or an enemy's field-guide entry, or pays 4 gold when nothing is left. Creators only place the
// node and add it; it sets itself up when it enters the tree.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/Area2D.h"

namespace eng {
class Sprite2D;
}

namespace game {

class LoreScroll : public eng::Area2D {
public:
    static constexpr const char* TEXTURE = "assets/sprites/variety/scroll_loot.png";
    static constexpr int DRAW_ORDER = 4;
    static constexpr float TOUCH_RADIUS = 12.0f;
    static constexpr float SPRITE_SCALE = 0.88f;
    static constexpr float SPRITE_TURN = 0.1f;  // rad
    static constexpr float BOB_HIGH = -1.5f;
    static constexpr float BOB_LOW = 0.5f;
    static constexpr double BOB_SECONDS = 0.55;
    static constexpr double NEAR_TEST_SECONDS = 0.08;
    static constexpr float NEAR_REACH = 18.0f;  // inclusive
    // With both a page and an enemy left, a draw out of 100 below this reveals a page.
    static constexpr int PAGE_BELOW = 52;
    static constexpr int FALLBACK_GOLD = 4;
    static constexpr eng::Color PAGE_TOAST_COLOR{0.76f, 0.84f, 1.0f, 1.0f};
    static constexpr eng::Color ENEMY_TOAST_COLOR{0.74f, 0.86f, 1.0f, 1.0f};
    static constexpr eng::Color GOLD_TOAST_COLOR{0.84f, 0.78f, 0.58f, 1.0f};

    explicit LoreScroll(std::string name = "LoreScroll");

    bool is_collected() const { return collected_; }
    double next_test_in() const { return test_in_; }
    eng::Sprite2D* sprite() const { return sprite_; }

    void _enter_tree() override;
    void _physics_process(double delta) override;

private:
    void _collect(eng::Node2D* body);
    void _reveal();

    bool collected_ = false;
    double test_in_ = 0.0;
    eng::Sprite2D* sprite_ = nullptr;
};

}  // namespace game
