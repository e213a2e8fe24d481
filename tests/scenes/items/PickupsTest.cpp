/*
 * Places pickups in a test room and checks what collecting them does to the run. A typical test
 * puts an item down, steps the world with the player away, then moves the player onto it and steps
 * again, so that the contact counts as an entry. Results are read from the shared SavedData, from
 * the calls recorded in the world's asked, and from the item itself, which lives on for a short
 * vanish once collected. The last tests follow potions that hop out of a chest and are collected
 * after a delay instead of by touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/CollisionShape2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Polygon2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/items/HealthPotion.h"
#include "scenes/items/currency/GoldPickup.h"
#include "scenes/items/loot/MaterialPickup.h"
#include "scenes/items/loot/PotionPickup.h"
#include "scenes/items/loot/SilverKey.h"
#include "src/vfx/LootBeam.h"
#include "tests/scenes/items/ItemsTestSupport.h"

using namespace game;
using eng::Vec2;
using Texts = std::vector<std::string>;

namespace {

// Far enough from the origin, where most items lie, that a body waiting here touches none of them.
// The later move to the item is then a fresh entry.
constexpr Vec2 kAway{200.0f, 0.0f};

// Each test gets a new fixture and so a new room. Members are set up in order of declaration, so d
// is bound to the shared saved data after the room has been built.
class Pickups : public ::testing::Test {
protected:
    // A body on the player's layer that is not the player.
    eng::CharacterBody2D* add_enemy(Vec2 at) {
        auto* e = w.game_scene->add_child_new<eng::CharacterBody2D>("Enemy");
        // Layers are bits, so 2 | 4 puts the body on two at once. One of them has to be a layer
        // that pickups watch, or the enemy test would pass without a pickup noticing anybody.
        e->set_collision_layer(2 | 4);
        e->set_collision_mask(1);
        e->add_shape(eng::Shape2D::circle(5.0f));
        e->add_to_group("enemies");
        e->position = at;
        return e;
    }
    qvtest::RoomTestWorld w;
    SavedData& d = SavedData::get();
};

// One row of the collecting test. make builds the item under the parent it is given, check looks
// at the saved run afterwards, and vanish_seconds is the time within which the item must be gone
// once collected.
struct CollectCase {
    const char* what;
    int floor;
    std::function<Pickup*(eng::Node*)> make;
    std::string toast;
    std::function<void(const SavedData&)> check;
    double vanish_seconds;
};

// Every pickup, walked over by the player: what it changes, what it says, and that it goes.
TEST_F(Pickups, CollectingChangesTheRunSaysSoAndVanishes) {
    // Two rows use values the game doesn't know, with different results: potion type 7 is counted
    // as a health potion, while moon_dust still gets its toast but adds nothing to the material
    // count.
    const CollectCase cases[] = {
        {"a coin", 1,
         [](eng::Node* p) { return qvtest::place<GoldPickup>(p, {}, [](auto& g) { g.amount = 2; }); },
         "+2 Gold", [](const SavedData& s) { EXPECT_EQ(s.gold, 2); }, 0.14},
        {"a haste potion", 1,
         [](eng::Node* p) { return qvtest::place<PotionPickup>(p, {}, [](auto& q) { q.potion_type = 1; }); },
         "Haste Potion",
         [](const SavedData& s) {
             EXPECT_EQ(s.get_potion_count("haste"), 1);
             EXPECT_TRUE(s.is_item_discovered("potion:haste"));
         },
         0.3},
        {"a potion of an unknown type", 1,
         [](eng::Node* p) { return qvtest::place<PotionPickup>(p, {}, [](auto& q) { q.potion_type = 7; }); },
         "Health Potion", [](const SavedData& s) { EXPECT_EQ(s.get_potion_count("health"), 1); }, 0.3},
        {"a material", 1,
         [](eng::Node* p) {
             return qvtest::place<MaterialPickup>(p, {}, [](auto& m) { m.item_id = "runic_catalyst"; });
         },
         "Runic Catalyst",
         [](const SavedData& s) {
             EXPECT_EQ(s.get_material_count("runic_catalyst"), 1);
             EXPECT_TRUE(s.is_item_discovered("material:runic_catalyst"));
         },
         0.24},
        {"a material of an unknown id", 1,
         [](eng::Node* p) {
             return qvtest::place<MaterialPickup>(p, {}, [](auto& m) { m.item_id = "moon_dust"; });
         },
         "Moon Dust", [](const SavedData& s) { EXPECT_EQ(s.get_material_count("moon_dust"), 0); }, 0.24},
        {"the key on floor 12", 12, [](eng::Node* p) { return qvtest::place<SilverKey>(p, {}); },
         "Silver Key",
         [](const SavedData& s) {
             EXPECT_EQ(s.keys, 1);
             EXPECT_TRUE(s.floor_key_collected);
             EXPECT_TRUE(s.is_item_discovered("utility:silver_key"));
         },
         0.35},
        {"the key on floor 13", 13, [](eng::Node* p) { return qvtest::place<SilverKey>(p, {}); },
         "Ancient Key", [](const SavedData& s) { EXPECT_EQ(s.keys, 1); }, 0.35},
        {"a health potion", 1, [](eng::Node* p) { return qvtest::place<HealthPotion>(p, {}); },
         "Health Potion", [](const SavedData& s) { EXPECT_EQ(s.get_potion_count("health"), 1); }, 0.6},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row keeps the counts apart. Two rows expect exactly one health
        // potion and two expect exactly one key, which holds only if nothing carries over from the
        // row before.
        qvtest::RoomTestWorld world;
        SavedData& s = SavedData::get();
        // Set before the item is made, since the floor decides which key it is: 12 gives the
        // Silver Key, 13 the Ancient Key.
        s.num_floor = c.floor;
        s.active_slot = 0;
        s.set_slot_writer([](const std::string&, const std::string&) { return true; });
        auto* player = world.add_player(kAway);
        // Held through a Ref because the item is freed during the test: the Ref then reads as
        // empty, where a plain pointer would dangle.
        eng::Ref<Pickup> item(c.make(world.game_scene));
        // This step runs with the player still away. Clearing the recorded calls and noting the
        // write count after it means that the checks below see only what the collection itself
        // causes.
        world.step();
        world.asked.clear();
        const uint64_t writes = s.slot_write_count();

        player->position = {};
        world.step();
        ASSERT_TRUE(item.get());
        EXPECT_TRUE(item->is_collected());
        c.check(s);
        // The unknown material leaves its count at 0, so no save is demanded for it; the other
        // rows change the run and must write the slot.
        if (c.toast != "Moon Dust") {
            EXPECT_GT(s.slot_write_count(), writes) << "the slot is saved";
        }
        EXPECT_EQ(world.asked.args("show_pickup_toast"), Texts{c.toast});
        // Pickups go quiet in one of two ways: the key, for one, disables its shape, while the
        // coin stops monitoring. Either is accepted here.
        const bool shape_off = item->shape()->is_disabled() || !item->is_monitoring();
        EXPECT_TRUE(shape_off) << "it stops reacting by the end of the step";

        // The extra 0.05 s is slack for whole steps: a coin with 0.14 s gets 0.19 s. The player
        // stands on the item throughout, so the toast count below also shows that the vanish
        // doesn't collect it twice.
        world.run_seconds(c.vanish_seconds + 0.05);
        EXPECT_FALSE(item.get()) << "freed once its vanish ends";
        EXPECT_EQ(world.asked.count("show_pickup_toast"), 1u);
    }
}

// No item_id is set here, so the log line also pins the default material, upgrade powder.
TEST_F(Pickups, AMaterialLogsItselfAndPlaysItsOwnSound) {
    auto* player = w.add_player(kAway);
    qvtest::place<MaterialPickup>(w.game_scene, {});
    w.step();
    player->position = {};
    w.step();
    EXPECT_EQ(w.asked.args("log_event"), Texts{"Upgrade Powder collected"});
    EXPECT_EQ(w.asked.args("play_pickup_variant"), Texts{"material"});
}

TEST_F(Pickups, TheShapeGoesOffOnlyAtTheEndOfTheStep) {
    auto* player = w.add_player(kAway);
    auto* key = qvtest::place<SilverKey>(w.game_scene, {});
    auto* coin = qvtest::place<GoldPickup>(w.game_scene, {});
    w.step();
    // The handler is called by hand, outside a step, to see the state in between: the item already
    // counts as collected while its shape or monitoring is still on. Until the next step, the
    // collected flag is what tells that it has been taken.
    key->_on_body_entered(player);
    coin->_on_body_entered(player);
    EXPECT_TRUE(key->is_collected());
    EXPECT_FALSE(key->shape()->is_disabled());
    EXPECT_TRUE(coin->is_monitoring());
    w.step();
    EXPECT_TRUE(key->shape()->is_disabled());
    EXPECT_FALSE(coin->is_monitoring());
}

// The coins lie at x 0 and 3 and the player lands between them at 1.5, touching both in the same
// step. Gold must come to 2 + 3 = 5, with one toast per coin in the order they were placed.
TEST_F(Pickups, TwoCoinsEnteredInOneStepEachPayOnce) {
    auto* player = w.add_player(kAway);
    auto* a = qvtest::place<GoldPickup>(w.game_scene, {0, 0}, [](auto& g) { g.amount = 2; });
    auto* b = qvtest::place<GoldPickup>(w.game_scene, {3, 0}, [](auto& g) { g.amount = 3; });
    w.step();
    player->position = {1.5f, 0.0f};
    w.step();
    a->_on_body_entered(player);  // a late second notice changes nothing
    b->_on_body_entered(player);
    w.step(3);
    EXPECT_EQ(d.gold, 5);
    EXPECT_EQ(w.asked.args("show_pickup_toast"), (Texts{"+2 Gold", "+3 Gold"}));
}

TEST_F(Pickups, AnEnemyLeavesEveryPickupInPlace) {
    std::vector<eng::Ref<Pickup>> items = {
        qvtest::place<GoldPickup>(w.game_scene, {0, 0}), qvtest::place<PotionPickup>(w.game_scene, {0, 0}),
        qvtest::place<MaterialPickup>(w.game_scene, {0, 0}), qvtest::place<SilverKey>(w.game_scene, {0, 0}),
        qvtest::place<HealthPotion>(w.game_scene, {0, 0})};
    auto* enemy = add_enemy(kAway);
    w.step();
    enemy->position = {};
    // One second is longer than the longest vanish in the collecting table, 0.6 s. An item wrongly
    // collected by the enemy would be freed by now, and its Ref would be empty.
    w.run_seconds(1.0);
    for (auto& item : items) {
        ASSERT_TRUE(item.get());
        EXPECT_FALSE(item->is_collected()) << item->get_name();
        EXPECT_TRUE(item->overlaps_body(enemy)) << "it did notice the enemy";
    }
    EXPECT_EQ(w.asked.count("show_pickup_toast"), 0u);
    EXPECT_EQ(d.gold + d.keys, 0);
}

// The look changes at 3 and at 5: amounts 1 and 2 are small and plain, 3 and 4 larger and tinted,
// 5 and up largest. The row with 40 shows that growth stops there.
TEST_F(Pickups, CoinSizeAndTintFollowTheAmount) {
    struct Case {
        int amount;
        float scale;
        bool tinted;
    } cases[] = {{1, 0.82f, false}, {2, 0.82f, false}, {3, 0.94f, true},
                 {4, 0.94f, true},  {5, 1.05f, true},  {40, 1.05f, true}};
    for (const Case& c : cases) {
        auto* coin = qvtest::place<GoldPickup>(w.game_scene, {}, [&](auto& g) { g.amount = c.amount; });
        eng::AnimatedSprite2D* s = coin->coin_sprite();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->get_name(), "CoinSprite");
        EXPECT_FLOAT_EQ(s->scale.x, c.scale) << c.amount;
        EXPECT_EQ(s->modulate == GoldPickup::LARGE_TINT, c.tinted) << c.amount;
        EXPECT_EQ(s->get_animation(), "spin");
        EXPECT_TRUE(s->is_playing());
        EXPECT_EQ(s->get_sprite_frames()->get_frame_count("spin"), 8);
        // Eight frames at 10 a second make one full spin last 0.8 s.
        EXPECT_DOUBLE_EQ(s->get_sprite_frames()->get_animation_speed("spin"), 10.0);
    }
}

// The relic raises what is paid, not what is announced: 5 x 1.35 is 6.75, which rounds to 7 gold,
// yet the toast still says +5.
TEST_F(Pickups, ALargeCoinNamesItsOwnAmountWhateverTheRelicsAdd) {
    d.add_relic("lucky_coin");
    auto* player = w.add_player(kAway);
    qvtest::place<GoldPickup>(w.game_scene, {}, [](auto& g) { g.amount = 5; });
    w.step();
    const int before = d.gold;
    player->position = {};
    w.step();
    EXPECT_EQ(d.gold - before, 7) << "5 x 1.35, rounded";
    EXPECT_EQ(w.asked.args("show_pickup_toast"), Texts{"+5 Gold"});
}

// The amount is taken from the meta value as the coin joins the scene, so meta must be set before
// add_child; no step is needed. The scene owns the coin from then on, and placed only points to
// it.
TEST_F(Pickups, ACoinFromARoomMapTakesItsAmountFromTheMap) {
    auto coin = std::make_unique<GoldPickup>();
    coin->set_meta("amount", 4);
    auto* placed = static_cast<GoldPickup*>(w.game_scene->add_child(std::move(coin)));
    EXPECT_EQ(placed->amount, 4);
}

TEST_F(Pickups, ACoinBobsTwoUnitsEachWay) {
    auto* coin = qvtest::place<GoldPickup>(w.game_scene, {10, 20});
    // Both ends start at the resting height of 20, so the coin has to travel up to 18 and down to
    // 22 for the checks to hold. The 0.05 allows for steps that fall just beside the peak.
    float low = 20.0f, high = 20.0f;
    for (int i = 0; i < 120; ++i) {
        w.step();
        low = std::min(low, coin->position.y);
        high = std::max(high, coin->position.y);
    }
    EXPECT_NEAR(low, 18.0f, 0.05f);
    EXPECT_NEAR(high, 22.0f, 0.05f);
    EXPECT_FLOAT_EQ(coin->position.x, 10.0f);
}

// Type 9 is clamped to the last picture, yellow, and the texture is there as soon as the potion is
// placed, before any step.
TEST_F(Pickups, APotionShowsTheImageOfItsTypeClamped) {
    auto* p = qvtest::place<PotionPickup>(w.game_scene, {}, [](auto& q) { q.potion_type = 9; });
    ASSERT_TRUE(p->sprite()->get_texture());
    EXPECT_EQ(p->sprite()->get_texture()->resource_path(), "assets/sprites/items/potions/yellow.png");
}

// The rarity ring under a potion follows the chest that spilled it; a material always has a Rare one.
TEST_F(Pickups, RarityRingsUnderLoot) {
    struct Case {
        const char* what;
        std::function<Pickup*(eng::Node*)> make;
        // The cast is unchecked, so each row's ring must name the same class that its make builds.
        LootBeam* (*ring)(Pickup*);
        const char* rarity;  // none: no ring
    } cases[] = {
        {"a potion with no rarity", [](eng::Node* p) { return qvtest::place<PotionPickup>(p, {}); },
         [](Pickup* p) { return static_cast<PotionPickup*>(p)->ring(); }, nullptr},
        {"a potion from a Common chest",
         [](eng::Node* p) {
             return qvtest::place<PotionPickup>(p, {}, [](auto& q) { q.set_meta("loot_rarity", "Common"); });
         },
         [](Pickup* p) { return static_cast<PotionPickup*>(p)->ring(); }, nullptr},
        {"a potion from a Rare chest",
         [](eng::Node* p) {
             return qvtest::place<PotionPickup>(p, {}, [](auto& q) { q.set_meta("loot_rarity", "Rare"); });
         },
         [](Pickup* p) { return static_cast<PotionPickup*>(p)->ring(); }, "Rare"},
        {"a potion from an Epic chest",
         [](eng::Node* p) {
             return qvtest::place<PotionPickup>(p, {}, [](auto& q) { q.set_meta("loot_rarity", "Epic"); });
         },
         [](Pickup* p) { return static_cast<PotionPickup*>(p)->ring(); }, "Epic"},
        {"a material", [](eng::Node* p) { return qvtest::place<MaterialPickup>(p, {}); },
         [](Pickup* p) { return static_cast<MaterialPickup*>(p)->ring(); }, "Rare"},
    };
    for (const Case& c : cases) {
        Pickup* item = c.make(w.game_scene);
        LootBeam* ring = c.ring(item);
        const int item_z = item->get_effective_z_index();
        if (!c.rarity) {
            EXPECT_EQ(ring, nullptr) << c.what;
        } else {
            ASSERT_NE(ring, nullptr) << c.what;
            EXPECT_EQ(ring->get_parent(), item) << c.what;
            // Y grows downward, so the ring sits 3 units below the item's origin.
            EXPECT_EQ(ring->position, (Vec2{0, 3})) << c.what;
            EXPECT_EQ(ring->rarity, c.rarity) << c.what;
            EXPECT_EQ(ring->get_index(), 0) << "drawn first among the item's children: under its picture" << c.what;
            EXPECT_EQ(ring->get_effective_z_index(), item_z) << "at the item's own depth, over the floor" << c.what;
        }
        // The free is only queued; the step lets it happen, so that the next row starts without
        // this item.
        item->queue_free();
        w.step();
    }
}

TEST_F(Pickups, ACollectedPotionFreesItsRing) {
    auto* player = w.add_player(kAway);
    auto* potion =
        qvtest::place<PotionPickup>(w.game_scene, {}, [](auto& q) { q.set_meta("loot_rarity", "Rare"); });
    ASSERT_NE(potion->ring(), nullptr);
    w.step();
    player->position = potion->position;
    w.step();
    ASSERT_TRUE(potion->is_collected());
    // One more step is enough for the ring to go, while the potion's vanish takes up to 0.3 s. The
    // potion is therefore still there to be asked, and ring() has to give null instead of a
    // pointer to the freed node.
    w.step();
    EXPECT_EQ(potion->ring(), nullptr) << "the ring goes at once, before the potion's own vanish ends";
}

// A material arrives at 0.7 of its size and grows to full size while its sparks fade from the
// scene. The sparks start a quarter turn apart on a circle of radius 4, in the accent colour of
// the material, here that of runic_catalyst.
TEST_F(Pickups, AMaterialLandsWithFourSparksAndBobs) {
    auto* m = qvtest::place<MaterialPickup>(w.game_scene, {}, [](auto& x) { x.item_id = "runic_catalyst"; });
    EXPECT_FLOAT_EQ(m->scale.x, 0.7f);
    std::vector<eng::Polygon2D*> sparks;
    // The sparks are picked out by type, as the material's picture and ring are children too.
    for (auto& c : m->children())
        if (auto* s = dynamic_cast<eng::Polygon2D*>(c.get())) sparks.push_back(s);
    ASSERT_EQ(sparks.size(), 4u);
    const Vec2 starts[] = {{4, 0}, {0, 4}, {-4, 0}, {0, -4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sparks[i]->position.x, starts[i].x, 1e-4) << i;
        EXPECT_NEAR(sparks[i]->position.y, starts[i].y, 1e-4) << i;
        EXPECT_EQ(sparks[i]->get_color(), (eng::Color{0.45f, 0.86f, 0.94f}));
    }
    w.run_seconds(0.3);
    for (auto& c : m->children()) EXPECT_EQ(dynamic_cast<eng::Polygon2D*>(c.get()), nullptr) << "sparks gone";
    EXPECT_NEAR(m->scale.x, 1.0f, 1e-4) << "landed";
    // The image bobs by sin(t x 3.8) x 1.25 about where it started.
    float low = 0, high = 0;
    // One swing takes 2 pi / 3.8, about 1.65 s, and the 120 steps have to cover it for both ends
    // to be seen. What moves is the sprite inside the item, not the item itself as with the coin.
    for (int i = 0; i < 120; ++i) {
        w.step();
        low = std::min(low, m->sprite()->position.y);
        high = std::max(high, m->sprite()->position.y);
    }
    EXPECT_NEAR(low, -1.25f, 0.01f);
    EXPECT_NEAR(high, 1.25f, 0.01f);
}

// Floors 12 and 16 lie just outside the range that has the Ancient Key, and 13 and 15 are its
// ends. The floor is set before each key is placed.
TEST_F(Pickups, TheKeyShinesWithItsFloorsSheet) {
    const std::pair<int, const char*> cases[] = {{0, "Silver Key"},   {1, "Silver Key"},
                                                 {12, "Silver Key"},  {13, "Ancient Key"},
                                                 {15, "Ancient Key"}, {16, "Silver Key"}};
    for (auto [floor, name] : cases) {
        d.num_floor = floor;
        auto* key = qvtest::place<SilverKey>(w.game_scene, {});
        EXPECT_STREQ(key->look().name, name) << floor;
        ASSERT_NE(key->shine(), nullptr);
        EXPECT_EQ(key->shine()->get_sprite_frames()->get_frame_count("shine"), 8);
        EXPECT_FLOAT_EQ(key->shine()->scale.x, 0.92f);
    }
}

// ---------------------------------------------------------------- out of a chest

TEST_F(Pickups, RevealTargets) {
    // Toward an opener the hop covers 0.58 of the distance, at most 18 units: 10 away gives 5.8,
    // 100 away gives 18. An opener on the spot gives 10 up instead. Potions then fan out by c =
    // index - (total - 1) / 2, adding 7c sideways and 2|c| upward: the second of two has c = 0.5,
    // so 3.5 and 1. Without an opener there is no fan.
    struct Case {
        const char* what;
        bool has_opener;
        Vec2 opener;
        int index, total;
        Vec2 want;
    } cases[] = {
        {"no opener: straight up", false, {}, 0, 1, {0, -10}},
        {"no opener, second of two: still straight up", false, {}, 1, 2, {0, -10}},
        {"opener on the spot", true, {0, 0}, 0, 1, {0, -10}},
        {"first of two, opener on the spot", true, {0, 0}, 0, 2, {-3.5f, -11}},
        {"second of two, opener on the spot", true, {0, 0}, 1, 2, {3.5f, -11}},
        {"toward a near opener", true, {10, 0}, 0, 1, {5.8f, 0}},
        {"at most 18 units toward a far one", true, {0, 100}, 0, 1, {0, 18}},
        {"second of two toward a far one", true, {100, 0}, 1, 2, {21.5f, -1}},
        {"a total below one counts as one", true, {0, 0}, 2, 0, {14, -14}},
    };
    for (const Case& c : cases) {
        // The function needs no potion or scene, only positions; a null opener stands for nobody
        // to hop toward.
        Vec2 got = PotionPickup::reveal_target({0, 0}, c.has_opener ? &c.opener : nullptr, c.index, c.total);
        EXPECT_NEAR(got.x, c.want.x, 1e-4) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 1e-4) << c.what;
    }
}

// The opener stays at x 60 while the potion lands at 18 with its shape off, so the collection
// can't come from touch; it follows from the reveal's own timing. The potion starts small and
// invisible and is fully opaque once landed.
TEST_F(Pickups, ARevealedPotionHopsOutAndIsCollectedIntoItsOpener) {
    auto* player = w.add_player({60, 0});
    auto* potion = qvtest::place<PotionPickup>(w.game_scene, {0, 0}, [](auto& q) { q.potion_type = 2; });
    potion->reveal_from_chest(player, 0, 1);
    EXPECT_FLOAT_EQ(potion->scale.x, 0.75f);
    EXPECT_FLOAT_EQ(potion->modulate.a, 0.0f);
    // The shape goes off with the step, not inside reveal_from_chest, so the check has to wait for
    // it.
    w.step();
    EXPECT_TRUE(potion->shape()->is_disabled());
    w.run_seconds(0.3);
    EXPECT_NEAR(potion->position.x, 18.0f, 1e-3) << "landed 18 units toward the opener";
    EXPECT_FLOAT_EQ(potion->modulate.a, 1.0f);
    EXPECT_FALSE(potion->is_collected()) << "it waits a moment on the floor";
    w.run_seconds(0.55);
    EXPECT_TRUE(potion->is_collected());
    EXPECT_EQ(d.get_potion_count("power"), 1);
    EXPECT_EQ(w.asked.args("show_pickup_toast"), Texts{"Power Potion"});
}

TEST_F(Pickups, APotionWhoseOpenerIsGoneStaysToBeWalkedOver) {
    auto* opener = w.add_player({40, 0});
    eng::Ref<PotionPickup> potion(qvtest::place<PotionPickup>(w.game_scene, {0, 0}));
    potion->reveal_from_chest(opener, 0, 1);
    w.run_seconds(0.4);
    // By 0.4 s the potion has landed but has not yet been collected. The 0.6 s that follow run
    // past the moment when it would have gone to its opener, so it must notice by then that the
    // opener no longer exists.
    opener->queue_free();
    w.run_seconds(0.6);
    ASSERT_TRUE(potion.get());
    EXPECT_FALSE(potion->is_collected());
    EXPECT_FALSE(potion->shape()->is_disabled()) << "its shape is back on";
    EXPECT_EQ(d.get_potion_count("health"), 0);

    // A second player, placed away from the potion and stepped once, then walks over it: the
    // potion has to work as an ordinary pickup again and pay exactly once.
    auto* player = w.add_player({100, 0});
    w.step();
    player->position = potion->position;
    w.step();
    EXPECT_TRUE(potion->is_collected());
    EXPECT_EQ(d.get_potion_count("health"), 1);
}

TEST_F(Pickups, APotionInFlightCannotBeWalkedOver) {
    auto* player = w.add_player({0, 0});
    auto* potion = qvtest::place<PotionPickup>(w.game_scene, {0, 0});
    potion->reveal_from_chest(player, 0, 1);
    // Called before any step, when the shape has not yet been switched off, so the potion itself
    // has to refuse the contact. The count of 1 further down shows that the refused touch and the
    // later collection don't add up to two.
    potion->_on_body_entered(player);
    EXPECT_FALSE(potion->is_collected());
    w.run_seconds(0.9);
    EXPECT_TRUE(potion->is_collected());
    EXPECT_EQ(d.get_potion_count("health"), 1);
    // Taken as it stands, since the vanish may have changed it. A reveal that wasn't ignored would
    // set the scale back to 0.75.
    const eng::Vec2 scale = potion->scale;
    potion->reveal_from_chest(player, 0, 1);  // once collected, a reveal is ignored
    EXPECT_EQ(potion->scale, scale);
}

}  // namespace
