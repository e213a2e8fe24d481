/*
 * Puts one enemy and a striker node in a demo room and registers the result as a scene. The
 * striker adds up physics time and lands two hits on the enemy, which it finds by name among its
 * siblings. Building and striking share only that name and the timings.
 */
#include "EnemyDemo.h"

#include <algorithm>
#include <memory>

#include "DemoRoom.h"
#include "engine/core/Log.h"
#include "engine/render/Node2D.h"
#include "scenes/GameScene.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "src/services/SavedData.h"

namespace headless {

namespace {

constexpr const char* kRoomScene = "scenes/rooms/SpawnRoom0";
constexpr const char* kEnemyName = "DemoEnemy";

// Strikes the room's enemy on its schedule, as a sword swung from the player's side would.
class DemoStriker : public eng::Node {
public:
    DemoStriker() : eng::Node("DemoStriker") {}

    void _physics_process(double delta) override {
        elapsed_ += delta;
        // The enemy is looked up again at each step instead of being kept as a pointer, so a step
        // without it just ends.
        auto* enemy = dynamic_cast<game::EnemyController*>(get_parent()->get_node(kEnemyName));
        if (!enemy) return;
        // The hit count keeps the order and allows one hit per step: if the first step were 2
        // seconds long, it would land the first hit and the next step the killing one.
        if (hits_ == 0 && elapsed_ >= kEnemyDemoFirstHit) {
            enemy->take_melee_damage(1, eng::Vec2{1.0f, 0.0f}, 1);
            ++hits_;
        } else if (hits_ == 1 && elapsed_ >= kEnemyDemoKillingHit) {
            // The orc's 40 HP less the first hit's 10: three units take what is left.
            enemy->take_melee_damage(3, eng::Vec2{1.0f, 0.0f}, 1);
            ++hits_;
        }
    }

private:
    double elapsed_ = 0.0;
    int hits_ = 0;
};

std::unique_ptr<eng::Node> build_enemy_demo(const eng::SceneRegistry& registry) {
    std::unique_ptr<eng::Node> scene = build_demo_room(
        registry, kRoomScene, "EnemyRoom", kEnemyDemoPlayer, "EnemyDemo", [&](eng::Node& room) {
            std::unique_ptr<eng::Node> enemy = registry.instance(game::enemy_scene_path(kEnemyDemoKind));
            if (auto* body = dynamic_cast<eng::Node2D*>(enemy.get())) {
                // Name and position are set before the move, so the enemy joins the room complete.
                body->set_name(kEnemyName);
                body->position = kEnemyDemoEnemy;
                room.add_child(std::move(enemy));
            } else {
                eng::log_error("[EnemyDemo] the enemy %s could not be built", kEnemyDemoKind);
            }
            // The striker is added even if the enemy failed to build; it then finds no enemy and
            // does nothing.
            room.add_child(std::make_unique<DemoStriker>());
        });
    return scene;
}

}  // namespace

void register_enemy_demo(eng::SceneRegistry& registry) {
    if (!registry.has(kEnemyDemoPath))
        registry.add(kEnemyDemoPath, [&registry] { return build_enemy_demo(registry); });
}

}  // namespace headless
