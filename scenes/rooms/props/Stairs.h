#pragma once
// Stairs: the way down, placed in the end room's layout. The player stepping on them ends the
// floor once: the floor fields of the run record are reset, the slot saved, and a fresh in-run
// scene is asked for (the floor generator adds 1 to the floor number when it starts).
#include "engine/physics/Area2D.h"

namespace eng {
class CollisionShape2D;
}

namespace game {

class Stairs : public eng::Area2D {
public:
    static constexpr const char* TEXTURE = "assets/sprites/props/stairs.png";

    explicit Stairs(std::string name = "Stairs");

    void _ready() override;
    void _on_Stairs_body_entered(eng::Node2D* body);

    bool has_fired() const { return fired_; }
    eng::CollisionShape2D* shape() const { return shape_; }

private:
    eng::CollisionShape2D* shape_ = nullptr;
    bool fired_ = false;
};

}  // namespace game
