#include "scenes/weapons/WeaponScenes.h"

#include <memory>

#include "src/misc/Bullet.h"

namespace game {

void register_weapon_scenes(eng::SceneRegistry& registry) {
    registry.add(Bullet::SCENE_PATH, [] { return std::make_unique<Bullet>(); });
}

}  // namespace game
