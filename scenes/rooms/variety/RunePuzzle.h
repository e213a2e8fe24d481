#pragma once
// RunePuzzle: a seal on a room's floor against one of its walls: three stone pads, each etched
// with a rune glyph, and a row of three plates between them and the wall showing the order in
// which the pads must be stepped on. The right order pays 10 gold and a random potion and the
// seal fades away; a wrong pad starts the order over. A placer adds the node to its room and calls
// `setup` once; the puzzle works whenever the player steps on it until it is solved.
#include <array>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Node2D.h"

namespace eng {
class Area2D;
class Tween;
}  // namespace eng

namespace game {

class RunePuzzle : public eng::Node2D {
public:
    // Glyph colours, by glyph id.
    static constexpr std::array<eng::Color, 3> GLYPH_COLORS = {{
        {0.48f, 0.68f, 0.78f, 1.0f},
        {0.78f, 0.58f, 0.38f, 1.0f},
        {0.62f, 0.56f, 0.76f, 1.0f},
    }};
    // The seal's parts draw at orders -3 (the plates' line) to -1 (the pads) among themselves; the
    // node lifts them all above the room's floor tiles, which draw at 0.
    static constexpr int FLOOR_LIFT = 3;
    static constexpr float SEAL_INSET = 10.0f;  // the seal's centre, inward of the node
    static constexpr float PAD_ACROSS = 20.0f;
    static constexpr float PAD_SIDE_INSET = 1.0f;
    static constexpr float PAD_TIP_INSET = 15.0f;
    static constexpr float PAD_RADIUS = 9.0f;
    static constexpr float PLATE_INSET = 1.0f;
    static constexpr float PLATE_STEP = 12.0f;
    static constexpr float RING_RADIUS = 27.0f;
    static constexpr int RING_SEGMENTS = 20;
    static constexpr float GLYPH_WIDTH = 1.25f;
    static constexpr int GOLD = 10;
    static constexpr double FADE_SECONDS = 0.24;
    static constexpr eng::Color STEP_TOAST_COLOR{0.62f, 0.82f, 1.0f, 1.0f};
    static constexpr eng::Color RESET_TOAST_COLOR{1.0f, 0.48f, 0.42f, 1.0f};
    static constexpr eng::Color SOLVED_TOAST_COLOR{0.64f, 0.9f, 0.72f, 1.0f};
    static constexpr const char* RESET_TOAST = "Rune sequence reset";
    static constexpr const char* SOLVED_TOAST = "Rune puzzle solved  -  +10 Gold + Potion";
    static constexpr const char* SOLVED_LOG = "Rune puzzle solved";
    static constexpr eng::Color STEP_FLASH{1.18f, 1.18f, 1.18f, 1.0f};
    static constexpr eng::Color WRONG_FLASH{1.3f, 0.66f, 0.66f, 1.0f};

    explicit RunePuzzle(std::string name = "RunePuzzle");

    // Shuffles the order and builds the seal around the node; `wall_outward` points from the
    // puzzle toward its wall (a vector too short to have a direction stands for up).
    void setup(eng::Node* owner_room, eng::Vec2 wall_outward = {0.0f, -1.0f});

    const std::array<int, 3>& order() const { return order_; }
    int progress() const { return progress_; }
    bool is_solved() const { return solved_; }
    eng::Node* room() const { return room_.get(); }
    // The frame of the seal, in the node's coordinates.
    eng::Vec2 outward() const { return outward_; }
    eng::Vec2 across() const { return {-outward_.y, outward_.x}; }
    eng::Vec2 seal_centre() const { return -outward_ * SEAL_INSET; }
    // Pad i carries glyph i.
    eng::Area2D* pad(int i) const { return pads_[size_t(i)]; }
    // The centre of the plate showing the s-th glyph of the order.
    eng::Vec2 plate_centre(int s) const;

    // A body entered pad i (the pads' notifications come here).
    void _on_pad_entered(int i, eng::Node2D* body);

private:
    void _flash(int i, eng::Color tint);
    void _solve();

    std::array<int, 3> order_{0, 1, 2};
    int progress_ = 0;
    bool solved_ = false;
    eng::Vec2 outward_{0.0f, -1.0f};
    eng::Ref<eng::Node> room_;
    std::array<eng::Area2D*, 3> pads_{};
    std::array<eng::Ref<eng::Tween>, 3> flashes_;
};

}  // namespace game
