#pragma once
// The scenes of the enemies' and bosses' shots: the thrown knife and the enemy arrow (both the
// knife class with a picture of their own), the dark bolt, the fireball and the boss shot (with
// an empty picture its arm variant fills).
#include "engine/core/SceneRegistry.h"

namespace game {

inline constexpr const char* THROWABLE_KNIFE_SCENE = "scenes/characters/Enemies/Projectiles/ThrowableKnife";
inline constexpr const char* ENEMY_ARROW_SCENE = "scenes/characters/Enemies/Projectiles/EnemyArrow";
inline constexpr const char* FIREBALL_SCENE = "scenes/characters/Enemies/Projectiles/EnemyFireball";
inline constexpr const char* DARK_BOLT_SCENE = "scenes/characters/Enemies/Projectiles/EnemyDarkBolt";
inline constexpr const char* BOSS_PROJECTILE_SCENE =
    "scenes/characters/Enemies/Bosses/Projectiles/BossProjectile";

inline constexpr const char* KNIFE_TEXTURE = "assets/sprites/projectiles/enemy/knife.png";
inline constexpr const char* ARROW_TEXTURE = "assets/sprites/projectiles/enemy/arrow.png";

void register_hostile_shot_scenes(eng::SceneRegistry& registry);

}  // namespace game
