/*
 * Turns one enemy's death into work done partly at once and partly later: the owner's roles and
 * position are read immediately, while pickups and minions are built by calls queued on the scene
 * tree. `on_death` drives the private steps, and `drop_loot` gets its amounts and chances from the
 * plan made in EnemyDrops. The queued lambdas carry copied values and `eng::Ref` handles in place
 * of `this`, so each can check that its room or spawner still exists before it adds a node.
 */
#include "scenes/characters/Enemies/Base/EnemyDeath.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyDrops.h"
#include "scenes/characters/Enemies/Projectiles/HostileShotScenes.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/items/loot/MaterialPickup.h"
#include "scenes/items/loot/PotionPickup.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Room.h"
#include "scenes/rooms/DungeonRoom.h"
#include "src/services/SavedData.h"

namespace game {

namespace {
bool meta_true(const eng::Node& n, const char* key) {
    return n.get_meta(key).to_bool(false);
}

const char* const kSmallSlimes[] = {SLIME_SCENE, BLUE_SLIME_SCENE, GREEN_SLIME_SCENE};

// What each pickup takes before it enters the room.
void set_drop_value(eng::Node& pickup, const eng::Variant& value) {
    // A pickup of another type passes through unchanged, and a material falls back on the id it
    // already has.
    if (auto* coin = dynamic_cast<GoldPickup*>(&pickup))
        coin->amount = static_cast<int>(value.to_int(1));
    else if (auto* potion = dynamic_cast<PotionPickup*>(&pickup))
        potion->potion_type = static_cast<int>(value.to_int(0));
    else if (auto* material = dynamic_cast<MaterialPickup*>(&pickup))
        material->item_id = value.to_string(material->item_id);
}
}  // namespace

void EnemyDeath::on_death() {
    EnemyController& e = owner_;
    // Both roles are read once here, so the record, the loot and the log line judge the enemy
    // alike.
    const bool boss = e._is_boss_kind();
    const bool elite = e.is_in_group(ELITE_GROUP);
    SavedData::get().register_enemy_defeat(boss, elite, e.kind());
    drop_loot(boss, elite);
    links::log_event(&e, (boss ? e._boss_display_name() : e._enemy_display_name()) + " defeated");
    call_room_and_game_hooks(boss);
    if (e.elite.modifier == "volatile")
        e.shots.spawn_radial(FIREBALL_SCENE, VOLATILE_FIREBALLS, VOLATILE_SPEED, 1, VOLATILE_SCALE);
    split();
}

void EnemyDeath::drop_loot(bool boss, bool elite) {
    EnemyController& e = owner_;
    DungeonRoom* room = links::parent_room(&e);
    const eng::SceneRegistry& scenes = eng::SceneRegistry::global();
    const DropRoles roles{boss, elite, meta_true(e, "secret_guardian"), meta_true(e, "champion")};
    // The plan is made before the room test because a guardian, boss or elite uses up its material
    // draw even outside a room; returning earlier would shift every later draw from the same
    // source.
    const DropPlan plan = plan_drops(roles, room != nullptr, scenes.has(POTION_PICKUP_SCENE), enemy_draws());
    if (!room) return;
    const eng::Vec2 at = e.get_global_position();
    // A boss's plan of 6 coins at 2 gold each spreads 12 gold around the spot where it died.
    if (scenes.has(GOLD_PICKUP_SCENE))
        for (int k = 0; k < plan.coins; ++k)
            drop_pickup(*room, GOLD_PICKUP_SCENE, at + coin_spot(k, plan.coins), plan.gold_per_coin);
    if (plan.potion_type >= 0) drop_pickup(*room, POTION_PICKUP_SCENE, at + POTION_SPOT, plan.potion_type);
    if (!plan.material.empty())
        drop_pickup(*room, MATERIAL_PICKUP_SCENE, at + MATERIAL_SPOT, std::string(plan.material));
}

eng::Vec2 EnemyDeath::loot_drop_local_position(const DungeonRoom& room, eng::Vec2 world) const {
    const eng::Vec2 local = room.to_local(world);
    if (meta_true(owner_, "secret_guardian") || meta_true(owner_, "secret_mimic")) return local;
    return links::nearest_walkable_position(&owner_, local);
}

void EnemyDeath::drop_pickup(DungeonRoom& room, const char* scene, eng::Vec2 world, eng::Variant value) {
    eng::SceneTree* tree = owner_.get_tree();
    if (!tree) return;
    // The landing place is worked out now, while the enemy is still there to ask; the queued call
    // uses only the result. `scene` is captured as a bare pointer, so it must outlive the step, as
    // the path constants passed by `drop_loot` do.
    const eng::Vec2 local = loot_drop_local_position(room, world);
    eng::Ref<DungeonRoom> where(&room);
    tree->call_deferred(
        [where, scene, local, value] {
            DungeonRoom* r = where.get();
            if (!r) return;
            std::unique_ptr<eng::Node> pickup = eng::SceneRegistry::global().instance(scene);
            if (!pickup) return;
            set_drop_value(*pickup, value);
            // `local` is in the room's frame and the room becomes the parent, so it can be set as
            // the plain position before the pickup enters.
            if (auto* n2 = dynamic_cast<eng::Node2D*>(pickup.get())) n2->position = local;
            r->add_child(std::move(pickup));
        },
        &room);
}

void EnemyDeath::call_room_and_game_hooks(bool boss) {
    EnemyController& e = owner_;
    if (meta_true(e, "secret_guardian"))
        links::defer_secret_guardian_defeated(&e, e.get_global_position(), e._enemy_display_name());
    if (!boss) return;
    eng::Node* parent = e.get_parent();
    // Without a parent the boss hook receives 0 as the room id.
    const uint64_t room_id = parent ? parent->get_instance_id().value : 0;
    links::impact_feedback(&e, BOSS_DEATH_SHAKE);
    links::defer_boss_defeated(&e, e.kind(), e._boss_display_name(), room_id);
}

void EnemyDeath::split() {
    const std::string& kind = owner_.kind();
    // An ordinary slime leaves one ball, or two when it carries `split_on_death`. A slime boss
    // leaves three minions, and only the middle one is given that meta, so its own death yields
    // the second ball.
    if (kind == "slime") {
        spawn_slimeball({-7, 3});
        if (meta_true(owner_, "split_on_death")) spawn_slimeball({7, 3});
    } else if (kind == "slime_boss" || kind == "green_slime_boss") {
        spawn_slime_minion(BLUE_SLIME_SCENE, {-22, 6}, false);
        spawn_slime_minion(SLIME_SCENE, {0, 14}, true);
        spawn_slime_minion(GREEN_SLIME_SCENE, {22, 6}, false);
    }
}

void EnemyDeath::spawn_slime_minion(const std::string& scene_path, eng::Vec2 offset, bool split_on_death) {
    EnemyController& e = owner_;
    eng::SceneTree* tree = e.get_tree();
    if (!tree) return;
    // The position is fixed at the moment of the request, so a spawner that moves before the
    // queued call does not shift the minion. The spawner must still be in the tree by then, since
    // its parent is looked up at that point; otherwise nothing spawns.
    const eng::Vec2 origin = e.get_global_position();
    eng::Ref<EnemyController> self(&e);
    tree->call_deferred(
        [self, scene_path, offset, split_on_death, origin] {
            EnemyController* spawner = self.get();
            if (!spawner || !spawner->is_inside_tree()) return;
            const eng::SceneRegistry& scenes = eng::SceneRegistry::global();
            if (!scenes.has(scene_path)) return;
            eng::Node* parent = spawner->get_parent();
            if (!parent || !parent->is_inside_tree()) return;
            std::unique_ptr<eng::Node> minion = scenes.instance(scene_path);
            if (!minion) return;
            if (split_on_death) minion->set_meta("split_on_death", true);
            // `add_child` takes ownership, so later steps use the pointer it returns. The global
            // position is set only after this, when the parent's transform can be taken into
            // account.
            eng::Node* added = parent->add_child(std::move(minion));
            added->add_to_group(BOSS_MINION_GROUP);
            if (auto* body = dynamic_cast<eng::Node2D*>(added)) body->set_global_position(origin + offset);
            links::register_dynamic_enemy(added);
        },
        &e);
}

void EnemyDeath::spawn_slimeball(eng::Vec2 offset) {
    spawn_slime_minion(SLIMEBALL_SCENE, offset, false);
}

std::string EnemyDeath::random_small_slime_path() {
    // The upper bound is the last index of `kSmallSlimes`; the two must change together.
    return kSmallSlimes[enemy_draws().randi_range(0, 2)];
}

int EnemyDeath::count_room_boss_minions() const {
    const eng::Node* parent = owner_.get_parent();
    if (!parent) return 0;
    int n = 0;
    // Minions still queued by `spawn_slime_minion` are not counted, because they join the parent
    // and the group only when their call runs.
    for (const auto& c : parent->children()) n += c->is_in_group(BOSS_MINION_GROUP) ? 1 : 0;
    return n;
}

}  // namespace game
