#pragma once
// A screen-space layer with a numeric draw order. Canvas items under it draw in logical screen
// pixels (no camera), after every layer with a lower number and the world (layer 0); layers
// with the same number keep tree order. Negative layers draw under the world.
#include "engine/core/Node.h"
#include "engine/math/Transform2D.h"

namespace eng {

class CanvasLayer : public Node {
public:
    using Node::Node;

    int layer = 1;
    Vec2 offset;
    float rotation = 0.0f;
    Vec2 scale{1, 1};

    bool is_visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }

    Transform2D get_transform() const { return Transform2D::from_parts(offset, rotation, scale); }

private:
    bool visible_ = true;
};

}  // namespace eng
