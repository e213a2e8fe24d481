#pragma once
// Door: a room door, a static body that blocks its two-cell opening while closed. Its child
// animation player holds "open" (the gate raised, passage free) and "RESET" (closed).
// The node's position is the middle of the cell row below the opening, on the line between the
// opening's two columns; the gate covers the opening row above it.
#include "engine/physics/StaticBody2D.h"

namespace eng {
class AnimationPlayer;
class CollisionShape2D;
class Sprite2D;
}  // namespace eng

namespace game {

// What a room's `Doors` container asks of its children.
class RoomDoor {
public:
    virtual ~RoomDoor() = default;
    virtual void open() = 0;
    virtual void close() = 0;
};

class Door : public eng::StaticBody2D, public RoomDoor {
public:
    static constexpr const char* CLOSED_TEXTURE = "assets/sprites/props/door_closed.png";
    static constexpr const char* OPEN_TEXTURE = "assets/sprites/props/door_open.png";
    // The gate's rectangle relative to the node: two cells wide, one cell high, one row up.
    static constexpr float GATE_WIDTH = 32.0f;
    static constexpr float GATE_HEIGHT = 16.0f;
    static constexpr float GATE_OFFSET_Y = -16.0f;

    explicit Door(std::string name = "Door");

    // Plays the door sound and "open".
    void open() override;
    // Plays "RESET", silently.
    void close() override;

    bool is_open() const { return open_; }
    eng::AnimationPlayer* animation_player() const { return anim_; }
    eng::CollisionShape2D* gate_shape() const { return shape_; }

private:
    void set_open_state(bool open);

    eng::AnimationPlayer* anim_ = nullptr;
    eng::CollisionShape2D* shape_ = nullptr;
    eng::Node2D* closed_look_ = nullptr;
    eng::Node2D* open_look_ = nullptr;
    bool open_ = false;
};

}  // namespace game
