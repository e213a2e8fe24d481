#pragma once
// ElementZone: what the four elemental ability zones share. A zone is an overlap area that
// watches fighters (layer 0; the mask is each zone's) and hurts what stands in it through the
// target's magic intake with the zone's element, or through its plain intake when it has none.
//
// What stands in it is asked of the physics world at the moment of each damage tick, so a zone
// already hurts on its first tick, before any overlap pass has listed what it covers.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Area2D.h"

namespace game {

class Character;

class ElementZone : public eng::Area2D {
public:
    static constexpr uint32_t FIGHTERS_MASK = 2 | 4;  // the player's body and the enemies
    static constexpr uint32_t ENEMIES_MASK = 4;

    ElementZone(std::string name, uint32_t mask);

    eng::Node* shooter() const { return shooter_.get(); }
    void set_shooter(eng::Node* s) { shooter_ = s; }

protected:
    // The areas (or the bodies) that overlap the zone's shapes now, in world order.
    std::vector<eng::Node2D*> overlapping(bool areas) const;
    // Any fighter except the shooter: the first character met climbing from `n`, or null when
    // the climb meets the shooter first or no character.
    Character* fighter_of(eng::Node* n) const;
    // A member of `group` that takes damage, neither the shooter nor in the group "player": the
    // node itself, or for an area that takes no damage its parent; null otherwise.
    eng::Node2D* group_target(eng::Node2D* n, bool is_area, const std::string& group) const;
    // One hit of the zone's element.
    static void hit(eng::Node* target, int units, eng::Vec2 dir, int knockback, const std::string& element);
    // The unit vector from the zone's centre to `at` (+x when they coincide).
    eng::Vec2 outward(eng::Vec2 at) const;

private:
    eng::Ref<eng::Node> shooter_;
};

}  // namespace game
