/*
 * Fills a demo room with a mixed squad and one elite orc, then has a striker node hit that orc
 * once at a set time. A single helper builds and places each enemy, with the name and the elite
 * marking as optional extras. The striker finds the orc by its name, so the name given at building
 * and the one looked up must match.
 */
#include "EnemyFight.h"

#include <algorithm>
#include <memory>

#include "DemoRoom.h"
#include "engine/core/Log.h"
#include "engine/render/Node2D.h"
#include "scenes/GameScene.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyDeath.h"
#include "src/services/SavedData.h"

namespace headless {

namespace {

constexpr const char* kRoomScene = "scenes/rooms/SpawnRoom0";
constexpr const char* kVolatileName = "VolatileOrc";

// `kind` is not owned; the table below points it at string literals, which last for the whole run.
struct Fighter {
    const char* kind;
    eng::Vec2 at;
};
// Behind the pillars on the right and spread round the room, so they come round them.
constexpr Fighter kSquad[] = {
    {"slime", {40, -40}}, {"blue_slime", {56, 44}}, {"flying_creature", {88, -8}},
    {"archer", {84, 24}}, {"goblin", {24, 56}},     {"goblin_bomber", {72, -52}},
};

// Kills the volatile elite on its schedule.
class FightStriker : public eng::Node {
public:
    FightStriker() : eng::Node("FightStriker") {}
    void _physics_process(double delta) override {
        elapsed_ += delta;
        if (done_ || elapsed_ < kEnemyFightVolatileDeath) return;
        // Marked done before the lookup, so the strike is tried once only: if the orc is gone by
        // then, later steps do not search for it.
        done_ = true;
        if (auto* orc = dynamic_cast<game::EnemyController*>(get_parent()->get_node(kVolatileName)))
            orc->take_melee_damage(20, eng::Vec2{1.0f, 0.0f}, 1);
    }

private:
    double elapsed_ = 0.0;
    bool done_ = false;
};

// A null `name` keeps the name the scene came with, and a null `modifier` leaves the enemy
// ordinary. An enemy that cannot be built is logged and skipped, so the rest of the fight still
// appears.
void add_fighter(const eng::SceneRegistry& registry, eng::Node& room, const char* kind, eng::Vec2 at,
                 const char* name = nullptr, const char* modifier = nullptr) {
    std::unique_ptr<eng::Node> enemy = registry.instance(game::enemy_scene_path(kind));
    auto* body = dynamic_cast<eng::Node2D*>(enemy.get());
    if (!body) {
        eng::log_error("[EnemyFight] the enemy %s could not be built", kind);
        return;
    }
    body->position = at;
    if (name) body->set_name(name);
    if (modifier) {
        // The modifier and the group are both set before the enemy joins the room, so they are
        // already in place when it enters.
        body->set_meta("elite_modifier", modifier);
        body->add_to_group(game::ELITE_GROUP);
    }
    room.add_child(std::move(enemy));
}

std::unique_ptr<eng::Node> build_enemy_fight(const eng::SceneRegistry& registry) {
    std::unique_ptr<eng::Node> scene = build_demo_room(
        registry, kRoomScene, "FightRoom", kEnemyFightPlayer, "EnemyFight", [&](eng::Node& room) {
            for (const Fighter& f : kSquad) add_fighter(registry, room, f.kind, f.at);
            // Only the orc needs a name, since it alone is looked up later.
            add_fighter(registry, room, "orc", {8, -20}, kVolatileName, "volatile");
            room.add_child(std::make_unique<FightStriker>());
        });
    return scene;
}

}  // namespace

void register_enemy_fight(eng::SceneRegistry& registry) {
    // The factory keeps a reference to the registry and uses it when the scene is built, so the
    // registry must still exist then.
    if (!registry.has(kEnemyFightPath))
        registry.add(kEnemyFightPath, [&registry] { return build_enemy_fight(registry); });
}

}  // namespace headless
