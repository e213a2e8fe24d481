/*
 * Registers a factory by path for each staff and each staff shot. The staffs share one builder,
 * driven by a row of kStaffs that picks the class, picture and glow; the shots share a template
 * that varies only in class and look. Each factory call builds a new node tree and hands its
 * ownership to the caller.
 */
#include "scenes/weapons/ranged/StaffScenes.h"

#include <array>
#include <memory>
#include <string_view>

#include "engine/physics/Area2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/weapons/WeaponUI.h"
#include "scenes/weapons/projectiles/EarthShard.h"
#include "scenes/weapons/projectiles/Fireball.h"
#include "scenes/weapons/projectiles/LightningBolt.h"
#include "scenes/weapons/projectiles/StaffProjectileVisual.h"
#include "scenes/weapons/projectiles/WaterBubble.h"
#include "scenes/weapons/ranged/StaffEarth.h"
#include "scenes/weapons/ranged/StaffFire.h"
#include "scenes/weapons/ranged/StaffLightning.h"
#include "scenes/weapons/ranged/StaffWater.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;
// Staff pictures point up and right with the grip in the lower left.
constexpr eng::Vec2 kGrip{-6.5f, 5.5f};
// Reach of the area that looks for the player around a staff, centred on the staff's origin.
constexpr float kDetectorRadius = 10.0f;
constexpr float kShotRadius = 5.0f;  // at the shot's own scale, before its level scale

enum class Which { Earth, Fire, Lightning, Water };
struct StaffScene {
    Which which;
    std::string_view path;
    std::string_view picture;
    eng::Color glow;  // the charged picture's silhouette, a pale tint of the element
};

// A further staff needs a Which value, a row here with the array size raised, and a case in
// make_staff.
constexpr std::array<StaffScene, 4> kStaffs = {{
    {Which::Earth, "scenes/weapons/ranged/StaffEarth", "assets/sprites/weapons/ranged/staff_earth.png",
     {1.0f, 0.9f, 0.68f, 1.0f}},
    {Which::Fire, "scenes/weapons/ranged/StaffFire", "assets/sprites/weapons/ranged/staff_fire.png",
     {1.0f, 0.82f, 0.6f, 1.0f}},
    {Which::Lightning, "scenes/weapons/ranged/StaffLightning", "assets/sprites/weapons/ranged/staff_lightning.png",
     {0.86f, 0.95f, 1.0f, 1.0f}},
    {Which::Water, "scenes/weapons/ranged/StaffWater", "assets/sprites/weapons/ranged/staff_water.png",
     {0.72f, 0.92f, 1.0f, 1.0f}},
}};

// Each Which value needs its own case, as build_staff uses the result at once without testing it.
std::unique_ptr<StaffBase> make_staff(Which which) {
    switch (which) {
        case Which::Earth: return std::make_unique<StaffEarth>();
        case Which::Fire: return std::make_unique<StaffFire>();
        case Which::Lightning: return std::make_unique<StaffLightning>();
        case Which::Water: return std::make_unique<StaffWater>();
    }
    return nullptr;
}

std::unique_ptr<eng::Node> build_staff(const StaffScene& s) {
    std::unique_ptr<StaffBase> staff = make_staff(s.which);
    // The picture turned to point along +x, its grip on the holder's origin.
    auto* holder = staff->add_child_new<eng::Node2D>("Holder");
    auto* sprite = holder->add_child_new<eng::Sprite2D>("Sprite");
    sprite->set_texture(eng::load_texture(std::string(s.picture)));
    // With y running down, a picture pointing up and right lies at -45 degrees, so a turn of +45
    // brings it onto +x.
    const float turn = kPi / 4.0f;
    sprite->rotation = turn;
    // The sprite turns about its own origin, which carries the grip to about (-8.49, -0.71).
    // Shifting by the opposite, (8.49, 0.71), puts the grip on the holder's origin, so turning the
    // holder swings the staff about the grip.
    sprite->position = -kGrip.rotated(turn);
    sprite->set_shader_parameter("flash_color", s.glow);

    auto* detector = staff->add_child_new<eng::Area2D>("PlayerDetector");
    // On no layer itself, the detector only looks for others, and its mask limits that to the
    // player's layer.
    detector->set_collision_layer(0);
    detector->set_collision_mask(StaffBase::PLAYER_LAYER);
    detector->add_shape(eng::Shape2D::circle(kDetectorRadius));

    staff->add_child_new<WeaponUI>();
    return staff;
}

template <class Shot>
std::unique_ptr<eng::Node> build_shot(StaffProjectileVisual::Element look) {
    auto shot = std::make_unique<Shot>();
    shot->add_shape(eng::Shape2D::circle(kShotRadius));
    // The template keyword is required because the type of shot depends on Shot; without it the <
    // would be read as a comparison.
    shot->template add_child_new<StaffProjectileVisual>("Visual")->element = look;
    return shot;
}

}  // namespace

void register_staff_scenes(eng::SceneRegistry& registry) {
    // The lambda keeps a reference to the row, which holds because kStaffs has static storage and
    // outlives the loop. A table local to this function would leave the factories with dangling
    // references.
    for (const StaffScene& s : kStaffs) registry.add(std::string(s.path), [&s] { return build_staff(s); });
    using Look = StaffProjectileVisual::Element;
    registry.add(EarthShard::SCENE_PATH, [] { return build_shot<EarthShard>(Look::Earth); });
    registry.add(Fireball::SCENE_PATH, [] { return build_shot<Fireball>(Look::Fire); });
    registry.add(WaterBubble::SCENE_PATH, [] { return build_shot<WaterBubble>(Look::Water); });
    registry.add(LightningBolt::SCENE_PATH, [] { return build_shot<LightningBolt>(Look::Lightning); });
}

}  // namespace game
