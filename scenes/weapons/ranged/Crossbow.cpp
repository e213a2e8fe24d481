/*
 * Builds a PlayerArrow from the scene registry, adds the player's damage bonus, hands it to the
 * scene and launches it along the crossbow's line. The triple shot does this once per angle.
 */
#include "scenes/weapons/ranged/Crossbow.h"

#include <memory>

#include "engine/core/SceneRegistry.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/links/Sounds.h"
#include "scenes/weapons/projectiles/PlayerArrow.h"

namespace game {

namespace {
constexpr float kPi = 3.14159265358979f;
}

Crossbow::Crossbow(std::string name) : Weapon(std::move(name)) {
    ranged_weapon = true;
    rotation_offset = 180;
}

void Crossbow::shoot(int offset) {
    if (offset == 0) links::play_sfx(this, "crossbow");
    std::unique_ptr<eng::Node> made = eng::SceneRegistry::global().instance(PlayerArrow::SCENE_PATH);
    auto* bolt = dynamic_cast<PlayerArrow*>(made.get());
    if (!bolt) return;
    if (Player* player = links::player(this)) bolt->damage += player->get_ranged_damage_bonus();
    // Ownership moves to the scene here; `bolt` is used afterwards only when that succeeded.
    if (!links::add_to_scene(this, std::move(made))) return;
    const float degrees = rotation * 180.0f / kPi + static_cast<float>(offset);
    // The crossbow's line is its own -x axis: at rotation 0, offset 12 gives about (-0.98, -0.21).
    const eng::Vec2 dir = eng::Vec2{-1.0f, 0.0f}.rotated(degrees * kPi / 180.0f);
    bolt->launch(get_global_position() + dir * BOLT_START, dir, BOLT_SPEED);
}

void Crossbow::triple_shoot() {
    shoot(0);
    shoot(FAN_DEGREES);
    shoot(-FAN_DEGREES);
}

}  // namespace game
