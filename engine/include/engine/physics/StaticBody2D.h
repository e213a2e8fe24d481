#pragma once
// A body that does not move by itself: walls, props, footprints.
#include "engine/physics/CollisionObject2D.h"

namespace eng {

class StaticBody2D : public CollisionObject2D {
public:
    explicit StaticBody2D(std::string name = "StaticBody2D") : CollisionObject2D(std::move(name), Kind::Static) {}
};

}  // namespace eng
