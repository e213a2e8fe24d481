#pragma once
// DamageNumber: the floating number of one hit, added to the current scene above the play
// field. It rises 12 px over 0.42 s, a heavy hit's number settles from scale 1.22 to 1 over
// 0.14 s, and it fades out over 0.42 s after 0.12 s; then it frees itself. It moves itself
// frame by frame: a crowded fight shows hundreds at once.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Node2D.h"

namespace game {

class DamageNumber : public eng::Node2D {
public:
    static constexpr int DRAW_ORDER = 100;
    static constexpr int HEAVY_HIT_HP = 20;
    static constexpr float RISE_PX = 12.0f;
    static constexpr double RISE_SECONDS = 0.42;
    static constexpr double SETTLE_SECONDS = 0.14;
    static constexpr double FADE_DELAY_SECONDS = 0.12;
    static constexpr double FADE_SECONDS = 0.42;
    // Where the number starts, relative to the character's position.
    static constexpr eng::Vec2 OFFSET{-4.0f, -18.0f};

    struct Style {
        int font_size = 9;
        eng::Color color;
        float start_scale = 1.0f;
    };
    // The player's numbers are small and reddish; others are pale gold, and larger for a heavy
    // hit (20 HP or more).
    static Style style_for(bool player, int amount);

    // Adds the number for `amount` to the current scene at `character_position` + OFFSET and
    // starts its animation; null (nothing shown) for an amount <= 0 or without a current scene.
    static DamageNumber* spawn(eng::Node* from, eng::Vec2 character_position, int amount, bool player);

    DamageNumber(std::string text, Style style);

    const std::string& text() const { return text_; }
    const Style& style() const { return style_; }

    void _process(double delta) override;
    void _draw() override;

private:
    void start_animation();

    std::string text_;
    Style style_;
    eng::Vec2 start_;        // where it began to rise
    double elapsed_ = -1.0;  // since it began; below 0 before it has

};

}  // namespace game
