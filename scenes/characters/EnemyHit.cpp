/*
 * Routes a hit to the player's enemy intake or to a plain damage intake.
 */
#include "scenes/characters/EnemyHit.h"

#include "scenes/characters/Damage.h"
#include "scenes/characters/DamageReceiver.h"
#include "scenes/characters/Player/Player.h"

namespace game {

int hit_player_body(eng::Node* body, int units, eng::Vec2 dir, int force, double damage_multiplier,
                    const std::string& source_name) {
    if (auto* player = dynamic_cast<Player*>(body))
        return player->take_enemy_damage(units, dir, force, damage_multiplier, source_name);
    auto* receiver = dynamic_cast<DamageReceiver*>(body);
    if (!receiver) return 0;
    receiver->take_damage(units, dir, force);
    // Computed from the units asked for, not from what the receiver lost, so 2 units report 20 HP.
    return units <= 0 ? 0 : units_to_hp(units);
}

}  // namespace game
