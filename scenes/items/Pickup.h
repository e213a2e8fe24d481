#pragma once
// Pickup: the overlap area every floor item shares. Only a body that is the player collects, and
// an item collects once; what collecting does is the item's own. Switching the item's shape or
// its watching waits for the end of the physics step, and the vanish frees the item when done.
#include <string>

#include "engine/core/Tween.h"
#include "engine/physics/Area2D.h"
#include "engine/physics/Shape2D.h"

namespace eng {
class CollisionShape2D;
}

namespace game {

class Pickup : public eng::Area2D {
public:
    Pickup(std::string name, const eng::Shape2D& shape);

    void _ready() override;
    // The body-entered event (connected when the item is ready).
    void _on_body_entered(eng::Node2D* body);

    bool is_collected() const { return collected_; }
    eng::CollisionShape2D* shape() const { return shape_; }

    // The pickups' overlap radius and the collision value they watch (the player's body).
    static constexpr float RADIUS = 7.0f;
    static constexpr uint32_t PLAYER_BODY = 2;

protected:
    // What collecting does, once, for the player's body.
    virtual void _collect(eng::Node2D* body) = 0;
    // Whether a body may collect the item now (the potion waits while it flies).
    virtual bool accepts(const eng::Node2D* body) const { return true; }

    void set_shape_enabled_deferred(bool on);

    // The vanish: together, rise (`rise` units up over `seconds`), fade out (over `fade_seconds`,
    // or `seconds`), grow to `scale_to` (over `scale_seconds`, or `seconds`); freed when all end.
    struct Vanish {
        double seconds = 0.3;
        float rise = 0.0f;
        float scale_to = 1.0f;
        double fade_seconds = 0.0;
        double scale_seconds = 0.0;
        eng::Ease ease = eng::Ease::Linear;
    };
    void vanish(const Vanish& v);

private:
    eng::CollisionShape2D* shape_ = nullptr;
    bool collected_ = false;
};

}  // namespace game
