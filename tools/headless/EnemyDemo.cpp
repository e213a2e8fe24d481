#include "EnemyDemo.h"

#include <algorithm>
#include <memory>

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
        auto* enemy = dynamic_cast<game::EnemyController*>(get_parent()->get_node(kEnemyName));
        if (!enemy) return;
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
    game::SavedData& record = game::SavedData::get();
    record.num_floor = std::max(1, record.num_floor);

    // The in-run scene with one room of its own in place of a generated floor.
    std::unique_ptr<eng::Node> scene = game::make_game_scene();
    if (eng::Node* rooms = scene->get_node("Rooms")) scene->remove_child(rooms);
    std::unique_ptr<eng::Node> room = registry.instance(kRoomScene);
    if (!room) {
        eng::log_error("[EnemyDemo] the room %s could not be built", kRoomScene);
        return scene;
    }
    room->set_name("EnemyRoom");
    std::unique_ptr<eng::Node> enemy = registry.instance(game::enemy_scene_path(kEnemyDemoKind));
    if (auto* body = dynamic_cast<eng::Node2D*>(enemy.get())) {
        body->set_name(kEnemyName);
        body->position = kEnemyDemoEnemy;
        room->add_child(std::move(enemy));
    } else {
        eng::log_error("[EnemyDemo] the enemy %s could not be built", kEnemyDemoKind);
    }
    room->add_child(std::make_unique<DemoStriker>());
    eng::Node* placed = scene->add_child(std::move(room));
    scene->move_child(placed, 0);
    if (auto* player = dynamic_cast<eng::Node2D*>(scene->get_node("Player")))
        player->position = kEnemyDemoPlayer;
    return scene;
}

}  // namespace

void register_enemy_demo(eng::SceneRegistry& registry) {
    if (!registry.has(kEnemyDemoPath))
        registry.add(kEnemyDemoPath, [&registry] { return build_enemy_demo(registry); });
}

}  // namespace headless
