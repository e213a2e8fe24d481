#pragma once
// How an enemy's hit reaches the player's body, shared by the enemies' direct hits and their
// shots: the player's enemy intake (floor factor and the name of the source, which a lethal hit
// keeps as the cause of death), or, for any other body that takes hits, its plain intake.
#include <string>

#include "engine/core/Node.h"
#include "engine/math/Vec2.h"

namespace game {

// The HP the hit dealt: what the enemy intake returned, units x 10 for a plain intake, 0 for a
// body that takes no hits.
int hit_player_body(eng::Node* body, int units, eng::Vec2 dir, int force, double damage_multiplier,
                    const std::string& source_name);

}  // namespace game
