#pragma once
// LootBeam: the small pulsing ring on the ground under loot of rarity "Rare" or "Epic" (floor
// weapons, chests, potion and material pickups). The item adds it as a child at a small offset
// and calls `setup`; the ring lives and dies with its item. Every stroke is centred on (0, 2) of
// the ring's own node and drawn in the accent's colour; the alpha pulses between 0.64 and 0.84
// of the accent's and the ticks turn 0.22 rad a second.
#include <array>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Node2D.h"

namespace game {

class LootBeam : public eng::Node2D {
public:
    static constexpr eng::Vec2 CENTRE{0.0f, 2.0f};
    static constexpr int DRAW_ORDER = -1;
    static constexpr eng::Color DEFAULT_ACCENT{0.78f, 0.82f, 0.78f, 0.72f};
    static constexpr eng::Color EPIC_ACCENT{0.78f, 0.4f, 1.0f, 0.9f};
    static constexpr eng::Color RARE_ACCENT{0.35f, 0.72f, 1.0f, 0.86f};
    static constexpr eng::Color COMMON_ACCENT{0.86f, 0.8f, 0.48f, 0.72f};
    static constexpr double TICK_TURN_PER_SECOND = 0.22;

    // The strokes of one drawing, in the ring's own coordinates.
    struct Strokes {
        eng::Color colour;  // the accent's red, green and blue; alpha = accent alpha x pulse
        float radius = 0.0f;
        float disc_alpha = 0.0f;
        float outline_alpha = 0.0f;
        float tick_alpha = 0.0f;
        int tick_count = 0;
        std::array<std::array<eng::Vec2, 2>, 6> ticks{};  // inner and outer end of each tick
        bool diamond = false;
        std::array<eng::Vec2, 5> diamond_points{};        // closed outline, last = first
        float diamond_alpha = 0.0f;
    };

    LootBeam();

    std::string rarity = "Common";
    eng::Color accent = DEFAULT_ACCENT;

    void setup(const std::string& rarity_name);
    double time() const { return time_; }

    // 0.64 .. 0.84: the share of the accent's alpha at a time.
    static double pulse(double time);
    static float radius_for(const std::string& rarity);
    static Strokes strokes_for(const std::string& rarity, eng::Color accent, double time);
    Strokes strokes() const { return strokes_for(rarity, accent, time_); }

    void _process(double delta) override;
    void _draw() override;

private:
    double time_ = 0.0;
};

}  // namespace game
