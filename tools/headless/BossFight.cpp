/*
 * Registers one scene factory per boss row of the enemy table, each building a demo room that
 * holds that boss and a keeper node. The fill callback strips the room's markers, then adds the
 * named boss and the keeper beside it. From then on the keeper drives the fight from the physics
 * step: it refills the player and strikes the boss once. It finds both by node name, so the names
 * and the nesting of room and scene must stay as built here.
 */
#include "BossFight.h"

#include <memory>
#include <string>

#include "DemoRoom.h"
#include "engine/core/Log.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Bosses/BossPhases.h"

namespace headless {

namespace {

constexpr const char* kRoomScene = "scenes/rooms/BossRoom";
constexpr const char* kBossName = "FightBoss";

// Brings the boss to one HP under half on its schedule and keeps the player at full HP.
class BossFightKeeper : public eng::Node {
public:
    BossFightKeeper() : eng::Node("BossFightKeeper") {}
    void _physics_process(double delta) override {
        elapsed_ += delta;
        // The keeper is a child of the room and the room a child of the scene, so the player is
        // looked up two levels above.
        eng::Node* scene = get_parent() ? get_parent()->get_parent() : nullptr;
        if (auto* player = scene ? dynamic_cast<game::Character*>(scene->get_node("Player")) : nullptr)
            player->set_hp(player->max_hp);
        auto* boss = dynamic_cast<game::EnemyController*>(get_parent()->get_node(kBossName));
        if (!boss || struck_ || elapsed_ < kBossFightHalfBlow) return;
        struck_ = true;
        // The blow is worked out from the HP the boss has now, so damage it took earlier does not
        // push it lower. With 90 HP left and a phase two mark of 50, the blow is 90 - 50 + 1 = 41
        // and leaves 49.
        boss->take_hp_damage(boss->get_hp() - game::phase_two_hp(boss->max_hp) + 1, eng::Vec2{0.0f, -1.0f},
                             1);
    }

private:
    double elapsed_ = 0.0;
    bool struck_ = false;
};

std::unique_ptr<eng::Node> build_boss_fight(const eng::SceneRegistry& registry, const std::string& id) {
    const std::string tag = "BossFight";
    return build_demo_room(
        registry, kRoomScene, "BossFightRoom", kBossFightPlayer, tag.c_str(), [&](eng::Node& room) {
            // Without its markers the room brings no boss of its own: only this one.
            if (eng::Node* markers = room.get_node("EnemyPositions")) room.remove_child(markers);
            std::unique_ptr<eng::Node> boss = registry.instance(game::enemy_scene_path(id));
            auto* body = dynamic_cast<eng::Node2D*>(boss.get());
            if (!body) {
                eng::log_error("[BossFight] the boss %s could not be built", id.c_str());
                return;
            }
            // The keeper finds the boss by this name; `body` points at the object `boss` owns, so
            // it is set up before the move.
            body->set_name(kBossName);
            body->position = kBossFightBoss;
            room.add_child(std::move(boss));
            room.add_child(std::make_unique<BossFightKeeper>());
        });
}

}  // namespace

void register_boss_fight(eng::SceneRegistry& registry) {
    for (const game::EnemyArchetype& row : game::ENEMY_ARCHETYPES) {
        if (!game::is_boss_kind(row.id)) continue;
        const std::string path = kBossFightPrefix + std::string(row.id);
        // The factory runs long after this loop, so it holds its own copy of the id; the registry
        // is held by reference and must outlive its factories.
        const std::string id(row.id);
        if (!registry.has(path))
            registry.add(path, [&registry, id] { return build_boss_fight(registry, id); });
    }
}

}  // namespace headless
