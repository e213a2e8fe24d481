/*
 * Moves a boss shot through three stages: launch stores its flight values, the base class's tick
 * carries it along motion(), and meet decides what each contact does. Its look is split by
 * variant, with the arm shown by a Sprite2D child while the rock and thorn are painted in _draw.
 * launch may run before or after the node is ready, since whichever of launch and _ready comes
 * last applies the picture.
 */
#include "scenes/characters/Enemies/Bosses/Projectiles/BossProjectile.h"

#include <cmath>

#include "engine/physics/Shape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/Sprite2D.h"
#include "engine/render/Texture.h"
#include "engine/tiles/TileMap.h"

namespace game {

BossProjectile::BossProjectile(std::string name)
    : HostileShot(std::move(name), LIFETIME, FORCE, DEFAULT_SOURCE) {
    add_shape(eng::Shape2D::circle(RADIUS));
}

void BossProjectile::launch(eng::Vec2 origin, eng::Vec2 dir, float projectile_speed, int projectile_damage,
                            const std::string& projectile_variant, double projectile_damage_multiplier) {
    set_global_position(origin);
    // The threshold is on the squared length, so a vector shorter than about 0.03 counts as no
    // direction and the shot flies along +x.
    direction = dir.length_squared() > 0.001f ? dir.normalized() : eng::Vec2{1.0f, 0.0f};
    speed = projectile_speed;
    damage = projectile_damage;
    variant = projectile_variant;
    damage_multiplier = projectile_damage_multiplier;
    rotation = direction.angle();
    if (is_ready()) configure_visual();
}

// Damage, variant and multiplier are passed back unchanged, so a spawner must set those fields
// itself before or after this call. Only the speed is rounded, so 120.5 becomes 121.
void BossProjectile::launch_from_spawner(eng::Vec2 origin, eng::Vec2 dir, float shot_speed) {
    launch(origin, dir, std::round(shot_speed), damage, variant, damage_multiplier);
}

void BossProjectile::_ready() {
    configure_visual();
}

eng::Sprite2D* BossProjectile::sprite() const {
    for (const auto& c : children())
        if (auto* s = dynamic_cast<eng::Sprite2D*>(c.get())) return s;
    return nullptr;
}

// An unknown variant leaves the sprite as it was, and _draw paints nothing for it.
void BossProjectile::configure_visual() {
    eng::Sprite2D* s = sprite();
    if (!s) return;
    if (variant == "arm") {
        s->set_texture(eng::load_texture(ARM_TEXTURE));
        s->modulate = {1, 1, 1, 1};
        s->scale = {ARM_SPRITE_SCALE, ARM_SPRITE_SCALE};
    } else if (variant == "thorn" || variant == "rock") {
        // The texture is cleared because _draw paints these two, and a leftover picture would show
        // with them.
        s->set_texture(nullptr);
        s->modulate = {1, 1, 1, 1};
    }
    queue_redraw();
}

// Returning false leaves the shot alive, and as the base tick skips the move after a ray hit, it
// waits in place while its age still grows.
bool BossProjectile::meet(eng::Node* body) {
    if (!body) return true;
    if (body->is_in_group(PLAYER_GROUP)) {
        hurt_if_player(body);
        return true;
    }
    // A wall ends it; anything else only holds it up.
    return dynamic_cast<eng::StaticBody2D*>(body) || dynamic_cast<eng::TileMap*>(body);
}

void BossProjectile::_draw() {
    if (variant == "rock") {
        draw_circle({}, 4.0f, ROCK_COLOUR);
        draw_circle({-1.0f, -1.0f}, 1.4f, ROCK_LIGHT);
    } else if (variant == "thorn") {
        draw_colored_polygon({{7.0f, 0.0f}, {-4.0f, -3.0f}, {-2.0f, 0.0f}, {-4.0f, 3.0f}}, THORN_COLOUR);
    }
}

}  // namespace game
