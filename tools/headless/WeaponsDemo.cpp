/*
 * Registers a scene that lays weapon pictures on the floor of a demo room and shows an ability
 * icon on cooldown. Registration hands the registry a builder, which makes the room through
 * build_demo_room, places the pictures in its callback and then hangs the icon on the scene it got
 * back. Each node is moved into its parent once it is set up, so the raw pointers used on the way
 * own nothing.
 */
#include "WeaponsDemo.h"

#include <algorithm>
#include <memory>
#include <string>

#include "DemoRoom.h"
#include "engine/core/Log.h"
#include "engine/render/Node2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/GameScene.h"
#include "scenes/weapons/WeaponUI.h"
#include "src/services/SavedData.h"
#include "src/vfx/LootBeam.h"

namespace headless {

namespace {

constexpr const char* kRoomScene = "scenes/rooms/SpawnRoom0";

// A weapon picture lying on the floor with the ring of its rarity ("Common": none).
void lay(eng::Node* room, const char* picture, eng::Vec2 at, const std::string& rarity) {
    auto item = std::make_unique<eng::Node2D>("FloorWeapon");
    item->position = at;
    item->z_index = 3;  // over the floor tiles, so the ring beneath the picture still shows
    if (rarity != "Common") {
        auto* ring = item->add_child_new<game::LootBeam>();
        ring->position = {0.0f, 2.0f};
        ring->setup(rarity);
    }
    item->add_child_new<eng::Sprite2D>("Sprite")->set_texture(eng::load_texture(picture));
    room->add_child(std::move(item));
}

std::unique_ptr<eng::Node> build_weapons_demo(const eng::SceneRegistry& registry) {
    std::unique_ptr<eng::Node> scene = build_demo_room(
        registry, kRoomScene, "WeaponsRoom", kWeaponsDemoPlayer, "WeaponsDemo", [&](eng::Node& room) {
            lay(&room, "assets/sprites/weapons/melee/battle_axe.png", kWeaponsDemoRare, "Rare");
            lay(&room, "assets/sprites/weapons/melee/war_hammer.png", kWeaponsDemoEpic, "Epic");
            lay(&room, "assets/sprites/weapons/ranged/crossbow.png", kWeaponsDemoCommon, "Common");
        });

    // An ability icon part-way through its cooldown.
    auto holder = std::make_unique<eng::Node2D>("Sword");
    auto* icon = holder->add_child_new<game::WeaponUI>();
    // Connected before the holder joins the scene, so the countdown is in place whenever the icon
    // reports ready.
    icon->ready_signal.connect([icon] { icon->recharge_ability_animation(kWeaponsDemoCooldown); }, icon);
    scene->add_child(std::move(holder));
    return scene;
}

}  // namespace

void register_weapons_demo(eng::SceneRegistry& registry) {
    // A second call finds the path taken and changes nothing. The builder holds the registry by
    // reference, so the registry must outlive it.
    if (!registry.has(kWeaponsDemoPath))
        registry.add(kWeaponsDemoPath, [&registry] { return build_weapons_demo(registry); });
}

}  // namespace headless
