/*
 * Decides what a death drops without touching the scene: roles select table rows, and `plan_drops`
 * turns rows and draws into a plan. The random source is a process-wide pointer that can be
 * swapped, so the number and order of draws are part of the behaviour.
 */
#include "scenes/characters/Enemies/Base/EnemyDrops.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

namespace game {

namespace {
class GlobalDraws : public EnemyDraws {
public:
    double randf() override { return eng::global_rng().randf(); }
    int randi_range(int from, int to) override { return static_cast<int>(eng::global_rng().randi_range(from, to)); }
};

GlobalDraws& global_draws() {
    static GlobalDraws g;
    return g;
}

EnemyDraws* g_draws = nullptr;
}  // namespace

EnemyDraws& enemy_draws() {
    return g_draws ? *g_draws : global_draws();
}

void set_enemy_draws(EnemyDraws* draws) {
    g_draws = draws;
}

DropClass gold_class(bool boss, bool elite) {
    return boss ? DropClass::Boss : elite ? DropClass::Elite : DropClass::Plain;
}

DropClass material_class(bool boss, bool elite, bool guardian, bool champion) {
    if (guardian) return DropClass::SecretGuardian;
    if (boss) return DropClass::Boss;
    if (champion) return DropClass::Champion;
    return elite ? DropClass::Elite : DropClass::Plain;
}

const DropClassRow& drop_class_row(DropClass cls) {
    for (const auto& row : DROP_CLASSES)
        if (row.cls == cls) return row;
    // A class with no row gets the last one, so the plain row must stay at the end of the table.
    return DROP_CLASSES.back();
}

DropPlan plan_drops(const DropRoles& r, bool room, bool potion_scene, EnemyDraws& draws) {
    DropPlan plan;
    const DropClassRow& gold = drop_class_row(gold_class(r.boss, r.elite));
    if (room) {
        plan.coins = gold.coins;
        plan.gold_per_coin = gold.gold_per_coin;
    }
    // The order of the tests matters: without a room or potion scene, no number is drawn.
    if (room && potion_scene && draws.randf() <= gold.potion_chance)
        plan.potion_type = gold.any_potion ? draws.randi_range(0, 2) : 0;
    if (!(r.guardian || r.boss || r.elite)) return plan;
    const DropClassRow& material = drop_class_row(material_class(r.boss, r.elite, r.guardian, r.champion));
    // The draw stands before `room` so that it is made either way. An elite drawing 0.25 passes
    // its 0.30 chance; a second draw of 0.62 then gives the catalyst, as powder needs less.
    if (draws.randf() <= material.material_chance && room)
        plan.material = draws.randf() < UPGRADE_POWDER_BELOW ? UPGRADE_POWDER : RUNIC_CATALYST;
    return plan;
}

eng::Vec2 coin_spot(int k, int n) {
    // Coin 1 of 3 lies at 120 degrees and 8 px, about (-4, 6.9).
    const double angle = eng::kTau * k / std::max(1, n);
    const float radius = k % 2 == 0 ? 6.0f : 8.0f;
    return {static_cast<float>(std::cos(angle)) * radius, static_cast<float>(std::sin(angle)) * radius};
}

}  // namespace game
