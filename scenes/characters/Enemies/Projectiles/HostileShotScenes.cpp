/*
 * Binds the shot scene paths to factories, so nodes are built when a scene is made, not at
 * registration. The knife and arrow share one helper, while the other shots are built from their
 * own classes.
 */
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"

#include <memory>

#include "engine/render/Sprite2D.h"
#include "engine/render/Texture.h"
#include "scenes/characters/Enemies/Bosses/Projectiles/BossProjectile.h"
#include "scenes/characters/Enemies/Projectiles/EnemyDarkBolt.h"
#include "scenes/characters/Enemies/Projectiles/EnemyFireball.h"
#include "scenes/weapons/Projectile.h"

namespace game {

namespace {
// The texture is loaded inside the factory, so registering the scenes doesn't load it.
std::unique_ptr<eng::Node> thrown(const char* name, const char* texture) {
    auto shot = std::make_unique<Projectile>(name);
    auto* picture = shot->add_child_new<eng::Sprite2D>("Sprite2D");
    picture->set_texture(eng::load_texture(texture));
    return shot;
}
}  // namespace

void register_hostile_shot_scenes(eng::SceneRegistry& registry) {
    registry.add(THROWABLE_KNIFE_SCENE, [] { return thrown("ThrowableKnife", KNIFE_TEXTURE); });
    registry.add(ENEMY_ARROW_SCENE, [] { return thrown("EnemyArrow", ARROW_TEXTURE); });
    registry.add(FIREBALL_SCENE,
                 [] { return std::unique_ptr<eng::Node>(std::make_unique<EnemyFireball>()); });
    registry.add(DARK_BOLT_SCENE,
                 [] { return std::unique_ptr<eng::Node>(std::make_unique<EnemyDarkBolt>()); });
    registry.add(BOSS_PROJECTILE_SCENE, [] {
        auto shot = std::make_unique<BossProjectile>();
        // BossProjectile looks for a Sprite2D among its children and skips its visual setup when
        // there is none, so this child must be added here.
        shot->add_child_new<eng::Sprite2D>("Sprite2D");
        return std::unique_ptr<eng::Node>(std::move(shot));
    });
}

}  // namespace game
