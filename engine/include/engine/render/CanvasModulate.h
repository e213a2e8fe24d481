#pragma once
// Darkness: multiplies everything on its canvas (the world, or its canvas layer) by `color`;
// point lights on that canvas add light back before the multiply.
#include "engine/render/Node2D.h"

namespace eng {

class CanvasModulate : public Node2D {
public:
    using Node2D::Node2D;
    Color color{1, 1, 1, 1};
};

}  // namespace eng
