/*
 * Turns each row of the archetype table into a factory that builds a complete enemy node when its
 * scene path is asked for. Registration also adds the enemies' shots and the spawn puff, so one
 * call covers what these scenes need.
 */
#include "scenes/characters/Enemies/EnemyScenes.h"

#include "engine/physics/Shape2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyFSM.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"
#include "scenes/characters/Enemies/Effects/SpawnExplosion.h"

namespace game {

std::unique_ptr<EnemyController> make_enemy_scene(const EnemyArchetype& row) {
    // The name is derived from the row's id and must stay so, because the automatic archetype
    // setting below finds the id from it.
    auto enemy = std::make_unique<EnemyController>(pascal_case(row.id));
    enemy->archetype = EnemyController::AUTO_ARCHETYPE;
    enemy->add_to_group(EnemyController::GROUP);
    enemy->set_collision_layer(EnemyController::BODY_LAYER);
    enemy->set_collision_mask(EnemyController::BODY_MASK);
    enemy->flying = row.flying;
    enemy->add_shape(eng::Shape2D::circle(row.radius));
    auto* sprite = enemy->add_child_new<eng::AnimatedSprite2D>("AnimatedSprite2D");
    sprite->scale = {row.sprite_scale, row.sprite_scale};
    sprite->modulate = row.sprite_tint;
    enemy->add_child_new<EnemyFSM>();
    return enemy;
}

void register_enemy_scenes(eng::SceneRegistry& registry) {
    // The lambda keeps a reference to the table's own element, not a copy, so the table must
    // outlive the registry.
    for (const EnemyArchetype& row : ENEMY_ARCHETYPES)
        registry.add(enemy_scene_path(row.id), [&row] { return std::unique_ptr<eng::Node>(make_enemy_scene(row)); });
    register_hostile_shot_scenes(registry);
    registry.add(SpawnExplosion::SCENE_PATH, [] { return std::unique_ptr<eng::Node>(new SpawnExplosion()); });
}

}  // namespace game
