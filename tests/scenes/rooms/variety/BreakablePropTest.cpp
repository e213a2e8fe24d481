// Breakable props: one hit point a hit, the hit's kick and flash, the break and its reward, and
// the explosive barrel's blast.
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "engine/math/Random.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/characters/Character.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/characters/Player/PlayerScene.h"
#include "scenes/rooms/variety/BreakableProp.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;

namespace {

// A fighter in the group "enemies" that notes the plain hits it takes.
class BlastTaker : public Character {
public:
    BlastTaker() : Character("Enemy") { add_to_group("enemies"); }
    // Only records the hit and does not call the base method, so this fighter loses no HP however
    // often it is struck.
    void take_damage(int units, Vec2 dir, int force) override {
        ++hits;
        last_units = units;
        last_dir = dir;
        last_force = force;
    }
    // The count, not a flag, lets a test tell one blast from two.
    int hits = 0, last_units = 0, last_force = 0;
    Vec2 last_dir;
};

class BreakablePropTest : public ::testing::Test {
protected:
    // The scene owns the prop, so the returned pointer is good only until the prop has broken and
    // faded. The default position is the origin.
    BreakableProp* add_prop(const std::string& kind, Vec2 at = {}) {
        auto* p = w.game_scene->add_child_new<BreakableProp>();
        p->position = at;
        p->setup(kind);
        return p;
    }
    qvtest::RoomTestWorld w;
};

TEST_F(BreakablePropTest, EachKindSetsItselfUpFromItsRow) {
    // One row for each kind, plus "anvil", a kind without a row, which must come out with the
    // crate's values.
    struct Case {
        const char* kind;
        int hp;
        Vec2 size;
        const char* texture;
        float scale;
        eng::Color tint;
        bool stripe;
    };
    const eng::Color white{1, 1, 1, 1};
    const Case cases[] = {
        {"crate", 3, {14, 13}, CRATE_TEXTURE, 1.12f, white, false},
        {"barrel", 2, {12, 13}, BARREL_TEXTURE, 1.12f, white, false},
        {"explosive", 2, {12, 13}, BARREL_TEXTURE, 1.12f, {1.26f, 0.54f, 0.36f, 1.0f}, true},
        {"pot", 1, {10, 10}, CRATE_TEXTURE, 0.72f, {0.78f, 0.72f, 0.62f, 1.0f}, false},
        {"anvil", 3, {14, 13}, CRATE_TEXTURE, 1.12f, white, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BreakableProp* p = add_prop(c.kind);
        // The prop keeps the name it was given even when it falls back: "anvil" stays "anvil".
        EXPECT_EQ(p->prop_kind(), c.kind);
        EXPECT_EQ(p->hp(), c.hp);
        EXPECT_EQ(p->get_collision_layer(), 4u);
        EXPECT_EQ(p->get_collision_mask(), 0u);
        EXPECT_EQ(p->z_index, 8);
        EXPECT_EQ(p->shape()->get_shape().size, c.size);
        EXPECT_EQ(p->sprite()->get_texture(), eng::load_texture(c.texture));
        // Two failed loads would compare equal above, so the texture must also be shown to exist.
        EXPECT_NE(p->sprite()->get_texture(), nullptr);
        EXPECT_EQ(p->sprite()->scale, Vec2(c.scale, c.scale));
        EXPECT_EQ(p->sprite()->modulate, c.tint);
        EXPECT_EQ(p->warning_stripe() != nullptr, c.stripe);
    }
    // A prop that was never set up already answers as a crate.
    EXPECT_EQ(BreakableProp().prop_kind(), "crate");
}

TEST_F(BreakablePropTest, EveryHitCostsOnePointWhateverItsDamage) {
    const std::pair<const char*, int> cases[] = {{"pot", 1}, {"barrel", 2}, {"explosive", 2}, {"crate", 3}};
    for (auto [kind, hits] : cases) {
        SCOPED_TRACE(kind);
        BreakableProp* p = add_prop(kind, {0, 200});  // out of any blast's reach
        eng::Ref<BreakableProp> ref(p);
        // Enough for the toughest kind, with three points. The 0 shows that a harmless hit still
        // costs a point, and the 99 that a huge one costs no more.
        const int damages[] = {0, 99, 5};
        for (int i = 0; i < hits; ++i) {
            // Checked before every hit, so the break has to come exactly on the last one and not
            // sooner.
            EXPECT_FALSE(p->is_broken());
            // Even hits use the plain method and odd ones the melee method, so a crate gets plain,
            // melee, plain. Both draw on the same points, and the melee one reports no HP dealt.
            if (i % 2 == 0)
                p->take_damage(damages[i], {1, 0}, 500);
            else
                EXPECT_EQ(p->take_melee_damage(damages[i], {1, 0}, 500), 0);
        }
        EXPECT_TRUE(p->is_broken());
        // A broken prop stops blocking at once, although its node stays on for the squash.
        EXPECT_EQ(p->get_collision_layer(), 0u);
        EXPECT_EQ(p->get_collision_mask(), 0u);
        // Drops the sounds of the hits so far; the count below then covers only the two hits on
        // the broken prop.
        w.asked.clear();
        p->take_damage(3);
        EXPECT_EQ(p->take_melee_damage(3), 0);
        EXPECT_EQ(w.asked.count("play_sfx"), 0u) << "a broken prop ignores hits";
        w.run_seconds(0.05);
        EXPECT_TRUE(ref) << "still squashing";
        // 0.2 s after the break in total. From here on `p` dangles and only `ref` may be asked.
        w.run_seconds(0.15);
        EXPECT_FALSE(ref) << "freed once the break has faded";
    }
}

TEST_F(BreakablePropTest, AHitSoundsShakesKicksAndFlashes) {
    BreakableProp* p = add_prop("explosive");
    p->take_melee_damage(1, {0, 3});
    // The whole list is compared, so a hit that does not break the prop must ask the scene for
    // nothing else, such as a toast.
    EXPECT_EQ(w.asked.calls(links::SCENE), (std::vector<std::pair<std::string, std::string>>{{"impact_feedback", "0.55"}}));
    EXPECT_EQ(w.asked.args("play_sfx"), std::vector<std::string>{"enemy_hit"});
    // The direction (0, 3) is cut to unit length, reversed and made 1.8 px long, so its own length
    // has no effect.
    EXPECT_EQ(p->sprite()->get_offset(), Vec2(0, -1.8f)) << "kicked against the hit";
    EXPECT_EQ(p->sprite()->modulate, BreakableProp::HIT_FLASH);
    w.run_seconds(0.12);
    EXPECT_EQ(p->sprite()->get_offset(), Vec2());
    EXPECT_EQ(p->sprite()->modulate, eng::Color(1, 1, 1, 1)) << "the red barrel fades to plain white";
    ASSERT_NE(p->warning_stripe(), nullptr);
    // With the tint gone, the stripe is what still tells this barrel from an ordinary one:
    // texture, size and scale are the same.
    EXPECT_TRUE(p->warning_stripe()->is_visible()) << "its stripe stays";

    // A crate has three points, so it survives both hits below and its sprite can still be
    // examined.
    BreakableProp* crate = add_prop("crate", {0, 100});
    crate->take_damage(1);
    EXPECT_EQ(crate->sprite()->get_offset(), BreakableProp::STILL_KICK) << "no direction: the still kick";
    crate->take_damage(1, {0.01f, 0.0f});
    EXPECT_EQ(crate->sprite()->get_offset(), BreakableProp::STILL_KICK) << "too short a direction";
}

TEST_F(BreakablePropTest, TheBreakPaysGoldAPotionOrNothingStraightIntoTheRunRecord) {
    // The roll is the process-wide generator's next integer modulo 100; the same seed on a copy
    // tells what it gives.
    int gold = 0, potions = 0, nothing = 0;
    // Tries seeds until each of the three outcomes has been seen, 60 at most. Each seed breaks one
    // pot and so gives one outcome.
    for (uint64_t seed = 1; seed <= 60 && (gold == 0 || potions == 0 || nothing == 0); ++seed) {
        // An empty run record for each seed lets the checks below compare plain totals instead of
        // differences.
        SavedData::reset_instance();
        // Nothing between this line and the break may draw from the shared generator, the prop's
        // setup included, or the copy would no longer be in step with it.
        eng::global_rng().set_seed(seed);
        eng::Pcg32 copy(seed);
        uint32_t r = copy.next_u32() % 100;
        w.asked.clear();
        BreakableProp* p = add_prop("pot", {0, 200});
        p->take_damage(1);
        // Fetched after the reset, so that it refers to the record this pot paid into.
        SavedData& d = SavedData::get();
        int potion_total = 0;
        for (auto& [id, n] : d.potion_counts) potion_total += n;
        // Rolls 0 to 51 pay gold, 52 to 61 a potion and 62 to 99 nothing: 52, 10 and 38 chances in
        // a hundred.
        if (r < 52) {
            // A second draw sets the amount: a remainder of 0, 1 or 2 makes 1, 2 or 3 gold. The
            // order of the draws is part of what is tested.
            int g = 1 + int(copy.next_u32() % 3);
            EXPECT_EQ(d.gold, g);
            EXPECT_EQ(w.asked.args("show_pickup_toast"), std::vector<std::string>{"+" + std::to_string(g) + " Gold"});
            ++gold;
        } else if (r < 62) {
            const char* ids[] = {"health", "haste", "power"};
            const char* names[] = {"Health Potion", "Haste Potion", "Power Potion"};
            // The second draw picks the potion, so the order of both lists must match the order
            // the prop uses.
            uint32_t i = copy.next_u32() % 3;
            EXPECT_EQ(d.potion_counts[ids[i]], 1);
            // Together with the line above this shows that no other kind of potion was paid as
            // well.
            EXPECT_EQ(potion_total, 1);
            EXPECT_EQ(w.asked.args("show_pickup_toast"), std::vector<std::string>{names[i]});
            ++potions;
        } else {
            EXPECT_EQ(d.gold, 0);
            EXPECT_EQ(potion_total, 0);
            EXPECT_EQ(w.asked.count("show_pickup_toast"), 0u);
            ++nothing;
        }
    }
    // Without these a run of seeds that missed an outcome would pass with that branch untested.
    EXPECT_GT(gold, 0);
    EXPECT_GT(potions, 0);
    EXPECT_GT(nothing, 0);
}

TEST_F(BreakablePropTest, TheRedBarrelBlastsEnemiesAndThePlayerInReachOnly) {
    struct Case {
        Vec2 enemy, player;
        bool enemy_hit, player_hit;
    };
    // The barrel stands at the origin, so each position is also a distance. Reach is 52 px for
    // enemies and 46 px for the player, both inclusive: 0.01 px further out is a miss. The last
    // row tries other sides, well within reach.
    const Case cases[] = {
        {{52.0f, 0.0f}, {0.0f, 46.0f}, true, true},
        {{52.01f, 0.0f}, {0.0f, 46.01f}, false, false},
        {{0.0f, -30.0f}, {-20.0f, 0.0f}, true, true},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps fighters and barrels of the previous one out of the
        // blast.
        qvtest::RoomTestWorld world;
        auto* enemy = world.game_scene->add_child_new<BlastTaker>();
        enemy->position = c.enemy;
        auto player_scene = make_player_scene();
        // Taken before the scene is moved into the tree below, which leaves the unique_ptr empty
        // but the player where it is.
        Player* player = player_scene.get();
        player->position = c.player;
        world.game_scene->add_child(std::move(player_scene));
        auto* neighbour = world.game_scene->add_child_new<BreakableProp>();
        // At 10 px it is well inside either reach, so its full two points at the end are not a
        // matter of distance.
        neighbour->position = {10.0f, 0.0f};
        neighbour->setup("explosive");
        auto* barrel = world.game_scene->add_child_new<BreakableProp>();
        barrel->setup("explosive");
        const int hp = player->get_hp();
        // An explosive barrel has two points. The first hit must not blast, or the enemy would
        // count two hits.
        barrel->take_damage(1);
        barrel->take_damage(1);
        ASSERT_TRUE(barrel->is_broken());
        EXPECT_EQ(enemy->hits, c.enemy_hit ? 1 : 0);
        if (c.enemy_hit) {
            EXPECT_EQ(enemy->last_units, 2);
            EXPECT_EQ(enemy->last_force, 180);
            // The push points from the barrel to the enemy, which with the barrel at the origin is
            // the enemy's normalized position.
            EXPECT_NEAR(enemy->last_dir.distance_to(c.enemy.normalized()), 0.0f, 1e-5f);
        }
        EXPECT_EQ(player->get_hp(), c.player_hit ? hp - 10 : hp);
        EXPECT_EQ(neighbour->hp(), 2) << "one barrel never sets off another";
    }
}

TEST_F(BreakablePropTest, ALethalBlastNamesTheBarrel) {
    auto player_scene = make_player_scene();
    Player* player = player_scene.get();
    player->position = {10.0f, 0.0f};
    w.game_scene->add_child(std::move(player_scene));
    // Less than the 10 HP a blast costs, so the hit is lethal and the HP must stop at 0 instead of
    // going to -5.
    player->set_hp(5);
    BreakableProp* barrel = add_prop("explosive");
    barrel->take_damage(1);
    barrel->take_damage(1);
    EXPECT_EQ(player->get_hp(), 0);
    EXPECT_EQ(SavedData::get().last_death_cause, "Explosive Barrel");
}

}  // namespace
