#pragma once
// RoomLabel: a line of text centred in a box, with a one-pixel drop shadow, drawn in the world
// (the "MERCHANT" sign over the safe room's trader, the names of run events).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect2.h"
#include "engine/render/Node2D.h"
#include "scenes/ui/Theme.h"

namespace game {

class RoomLabel : public eng::Node2D {
public:
    explicit RoomLabel(std::string name = "Label") : Node2D(std::move(name)) {}

    std::string text;
    eng::Rect2 box;  // local to the label node
    int font_size = 8;
    eng::Color color = theme::WORLD_LABEL;
    eng::Color shadow_color = theme::WORLD_LABEL_SHADOW;

    void _draw() override;
};

}  // namespace game
