/*
 * Follows a chest from its tier roll through the prompt to its opening, where it spills potions
 * and gold or springs as a mimic. Random results are fixed by queueing draws, each a pair of the
 * value to return and the bound asked for, in the order the chest asks. An unmarked chest draws
 * its tier on entering the scene, so that draw is queued before it is placed; the draws for
 * opening are queued after it, just before the attempt. The outcome is read from the chest, from
 * the SavedData record and from the requests noted in asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/CollisionShape2D.h"
#include "engine/physics/StaticBody2D.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/Line2D.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/items/loot/MimicSpawner.h"
#include "scenes/items/loot/PotionPickup.h"
#include "scenes/rooms/RoomLabel.h"
#include "src/vfx/LootBeam.h"
#include "tests/scenes/items/ItemsTestSupport.h"

using namespace game;
using eng::Vec2;
using Texts = std::vector<std::string>;

namespace {

constexpr Vec2 kChestAt{100.0f, 100.0f};
constexpr Vec2 kBeside{100.0f, 115.0f};  // 15 units below the chest: near, outside its footprint
// Well out of reach, so the fixture's player is not near the chest until a test moves it.
constexpr Vec2 kAway{300.0f, 100.0f};

// A room stand-in that answers the mimic's call, with or without an enemy to give.
class MimicRoom : public eng::Node2D, public MimicSpawner {
public:
    explicit MimicRoom(bool gives) : Node2D("Room"), gives_(gives) {}
    eng::Node* spawn_mimic_at(Vec2 world_position) override {
        asked_at.push_back(world_position);
        // The call is noted in either case, so a test can tell a room that gave nothing from one
        // that was not asked.
        return gives_ ? add_child_new<eng::Node2D>("Mimic") : nullptr;
    }
    std::vector<Vec2> asked_at;

private:
    bool gives_;
};

// Looks at direct children only, in child order, which for spilled potions is the order in which
// they were drawn.
std::vector<PotionPickup*> potions_under(const eng::Node* parent) {
    std::vector<PotionPickup*> out;
    for (auto& c : parent->children())
        if (auto* p = dynamic_cast<PotionPickup*>(c.get())) out.push_back(p);
    return out;
}

class LootChestTest : public ::testing::Test {
protected:
    // The marks are set before the chest enters the scene, because it settles its tier on
    // entering. Without a mark the tier is rolled, so a test that depends on it has to queue that
    // draw first.
    LootChest* add_chest(std::initializer_list<const char*> metas = {}, eng::Node* parent = nullptr) {
        return qvtest::place<LootChest>(parent ? parent : w.game_scene, kChestAt, [&](LootChest& c) {
            for (const char* m : metas) c.set_meta(m, true);
        });
    }
    // A chest of a tier that no room marked, from a scripted roll.
    LootChest* add_rolled_chest(uint32_t roll) {
        qvtest::script_draws({{roll, 100}});
        return add_chest();
    }
    // Sends the press and then its release, so that a second call is a new press and not a key
    // held down.
    void press_e(eng::InputEvent ev = eng::InputEvent::key(eng::Key::E, true)) {
        w.tree->push_input(ev);
        eng::InputEvent up = ev;
        up.pressed = false;
        up.echo = false;
        w.tree->push_input(up);
    }
    // The player steps beside the chest and presses E, with the next draws scripted.
    void open_beside(LootChest* chest, const std::vector<qvtest::WantedDraw>& draws) {
        // The step lets the chest notice the player. A failed assertion here leaves only this
        // helper, and the calling test goes on.
        player->position = chest->get_global_position() + Vec2{0, 15};
        w.step();
        ASSERT_TRUE(chest->player_nearby());
        // Queued after the step, right before the press that uses them.
        qvtest::script_draws(draws);
        press_e();
    }
    std::vector<PotionPickup*> potions() const { return potions_under(w.game_scene); }

    // Members are built in the order they are declared, and the player below is made through this
    // world, so the world has to stay above it.
    qvtest::RoomTestWorld w;
    SavedData& d = SavedData::get();
    eng::CharacterBody2D* player = w.add_player(kAway);
};

TEST_F(LootChestTest, ChancesPerFloor) {
    // The table fits 4 + floor / 3 for Epic, up to 12, and 20 + floor for Rare, up to 34, with
    // floors below 1 counted as 1. Floor 9 gives 4 + 3 = 7 and 29. At both limits 100 - 12 - 34
    // leaves 54 for Common.
    struct Case {
        int floor, epic, rare;
    } cases[] = {{-2, 4, 21}, {0, 4, 21},   {1, 4, 21},   {3, 5, 23},  {9, 7, 29},
                 {14, 8, 34}, {23, 11, 34}, {24, 12, 34}, {60, 12, 34}};
    for (const Case& c : cases) {
        ChestChances got = chest_chances(c.floor);
        EXPECT_EQ(got.epic, c.epic) << c.floor;
        EXPECT_EQ(got.rare, c.rare) << c.floor;
        EXPECT_GE(100 - got.epic - got.rare, 54) << c.floor;
    }
}

TEST_F(LootChestTest, TheRollPicksTheTier) {
    // A roll below the Epic chance is Epic, one below Epic plus Rare is Rare, and the rest is
    // Common. On floor 1 that is 0 to 3, 4 to 24 and 25 upwards; on floor 24 the borders are 12
    // and 46.
    struct Case {
        int floor;
        uint32_t roll;
        const char* rarity;
    } cases[] = {{1, 0, "Epic"},    {1, 3, "Epic"},   {1, 4, "Rare"},     {1, 24, "Rare"},
                 {1, 25, "Common"}, {9, 6, "Epic"},   {9, 35, "Rare"},    {9, 36, "Common"},
                 {24, 11, "Epic"},  {24, 45, "Rare"}, {24, 46, "Common"}, {24, 99, "Common"}};
    for (const Case& c : cases) {
        // The floor has to be set before the chest is placed, since the roll happens on entering.
        d.num_floor = c.floor;
        LootChest* chest = add_rolled_chest(c.roll);
        EXPECT_EQ(chest->loot_rarity(), c.rarity) << "floor " << c.floor << " roll " << c.roll;
        chest->queue_free();
        w.step();
    }
}

TEST_F(LootChestTest, RoomMarksFixTheTierWithoutARoll) {
    struct Case {
        std::vector<const char*> metas;
        const char* rarity;
    } cases[] = {{{LootChest::SECRET_GUARDIAN_REWARD}, "Epic"},
                 {{LootChest::TRIAL_REWARD}, "Rare"},
                 {{LootChest::TRIAL_REWARD, LootChest::SECRET_GUARDIAN_REWARD}, "Epic"}};
    for (const Case& c : cases) {
        qvtest::script_draws({{0, 100}});  // an Epic roll, were one made
        // A copy of the generator, not a reference, or the comparison below would compare it with
        // itself. For the Epic marks it is the only proof that nothing was drawn, because the
        // queued roll would give Epic as well.
        const eng::Pcg32 before = eng::global_rng();
        auto* chest = qvtest::place<LootChest>(w.game_scene, kChestAt, [&](LootChest& ch) {
            for (const char* m : c.metas) ch.set_meta(m, true);
        });
        EXPECT_EQ(chest->loot_rarity(), c.rarity);
        EXPECT_EQ(eng::global_rng().get_state(), before.get_state()) << "no draw";
    }
}

TEST_F(LootChestTest, LooksByTier) {
    // The tier is 0 for Common, 1 for Rare and 2 for Epic, and it also indexes CHEST_TIERS.
    struct Case {
        uint32_t roll;
        int tier;
        const char* sheet_cell_source;
        const char* ring;  // the rarity ring's word, or none
    } cases[] = {{50, 0, "chest_1", nullptr}, {10, 1, "chest_2", "Rare"}, {0, 2, "chest_2", "Epic"}};
    for (const Case& c : cases) {
        LootChest* chest = add_rolled_chest(c.roll);
        ASSERT_EQ(chest->loot_tier(), c.tier);
        eng::AnimatedSprite2D* s = chest->sprite();
        EXPECT_EQ(s->modulate, CHEST_TIERS[size_t(c.tier)].tint);
        EXPECT_FLOAT_EQ(s->scale.x, 1.08f);
        EXPECT_EQ(s->get_animation(), "closed");
        const auto& frames = *s->get_sprite_frames();
        EXPECT_EQ(frames.get_frame_count("closed"), 1);
        EXPECT_EQ(frames.get_frame_count("open"), 4);
        EXPECT_DOUBLE_EQ(frames.get_animation_speed("open"), 9.0);
        EXPECT_FALSE(frames.get_animation_loop("open"));
        EXPECT_NE(std::string(CHEST_TIERS[size_t(c.tier)].sheet).find(c.sheet_cell_source),
                  std::string::npos);
        LootBeam* ring = chest->rarity_beam();
        const int item_z = chest->get_effective_z_index();
        if (!c.ring) {
            EXPECT_EQ(ring, nullptr) << "a Common chest has no ring";
            // The checks below would follow a null ring.
            continue;
        }
        ASSERT_NE(ring, nullptr) << c.ring;
        EXPECT_EQ(ring->get_parent(), chest);
        EXPECT_EQ(ring->position, (Vec2{0, 3}));
        EXPECT_EQ(ring->rarity, c.ring);
        EXPECT_EQ(ring->get_index(), 0) << "drawn first among the item's children: under its picture" << c.ring;
        EXPECT_EQ(ring->get_effective_z_index(), item_z) << "at the item's own depth, over the floor" << c.ring;
    }
}

TEST_F(LootChestTest, PromptAndFootprint) {
    LootChest* chest = add_chest();
    RoomLabel* prompt = chest->prompt();
    EXPECT_FALSE(prompt->is_visible());
    // The box starts at -30 and is 60 wide, so it is centred on the chest.
    EXPECT_EQ(prompt->box, (eng::Rect2{-30, -22, 60, 10}));
    EXPECT_EQ(prompt->font_size, 6);
    EXPECT_EQ(prompt->z_index, 30);
    auto* solid = dynamic_cast<eng::StaticBody2D*>(chest->get_node("SolidFootprint"));
    ASSERT_NE(solid, nullptr);
    // The footprint is on layer 1, so bodies that look for that layer are stopped by it. Its own
    // mask is empty: it looks for nothing itself.
    EXPECT_EQ(solid->get_collision_layer(), 1u);
    EXPECT_EQ(solid->get_collision_mask(), 0u);
    EXPECT_EQ(solid->position, (Vec2{0, 4}));
    ASSERT_EQ(solid->get_shapes().size(), 1u);
    // Centred 4 below the chest and 7 high, it covers y 0.5 to 7.5, so a player 15 below stands
    // clear of it.
    EXPECT_EQ(solid->get_shapes()[0]->get_shape().size, (Vec2{11, 7}));
}

TEST_F(LootChestTest, ThePromptShowsWhileThePlayerIsNear) {
    // Only a plain chest without a key reads LOCKED. A mimic and a free chest take no key, so
    // their text is the same as for a chest that can be opened.
    struct Case {
        const char* what;
        int keys;
        std::vector<const char*> metas;
        const char* text;
    } cases[] = {{"no key", 0, {}, "E - LOCKED"},
                 {"a key", 1, {}, "E - OPEN"},
                 {"a mimic, no key", 0, {LootChest::FORCE_MIMIC}, "E - OPEN"},
                 {"a free chest, no key", 0, {LootChest::FREE_OPEN}, "E - OPEN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.keys = c.keys;
        auto* chest = qvtest::place<LootChest>(w.game_scene, kChestAt, [&](LootChest& ch) {
            for (const char* m : c.metas) ch.set_meta(m, true);
        });
        // The reach ends between these two places: at 24 units the player is near, at 26 no
        // longer.
        player->position = {kChestAt.x + 24.0f, kChestAt.y};
        w.step();
        EXPECT_TRUE(chest->prompt()->is_visible());
        EXPECT_EQ(chest->prompt()->text, c.text);
        player->position = {kChestAt.x + 26.0f, kChestAt.y};
        w.step();
        EXPECT_FALSE(chest->prompt()->is_visible());
        EXPECT_FALSE(chest->player_nearby());
        chest->queue_free();
        w.step();
    }
}

TEST_F(LootChestTest, ThePromptIsDrawnAgainWhenAKeyArrives) {
    LootChest* chest = add_chest();
    player->position = kBeside;
    w.step();
    // text_bytes() gives what was last drawn, so the drawing has to be brought up to date before
    // it is read.
    chest->prompt()->update_drawing();
    EXPECT_NE(chest->prompt()->text_bytes().find("E - LOCKED"), std::string::npos);
    // The player stays where it is, so no new arrival can refresh the prompt. The key alone has to
    // do it within a step.
    d.keys = 1;
    w.step();
    chest->prompt()->update_drawing();
    EXPECT_NE(chest->prompt()->text_bytes().find("E - OPEN"), std::string::npos) << "the text drawn, too";
}

TEST_F(LootChestTest, AnotherBodyNeverMakesTheChestNear) {
    LootChest* chest = add_chest();
    auto* enemy = w.game_scene->add_child_new<eng::CharacterBody2D>("Enemy");
    // The enemy stands where a player would be near, but on layer 2. The handler is then called by
    // hand as well, so the chest must also turn down a body that does reach it.
    enemy->set_collision_layer(2);
    enemy->add_shape(eng::Shape2D::circle(5.0f));
    enemy->position = kBeside;
    w.step();
    chest->_on_body_entered(enemy);
    EXPECT_FALSE(chest->player_nearby());
    chest->try_open(enemy);
    // The attempt ends before the mimic check, so a stranger cannot use up the one roll the chest
    // has.
    EXPECT_FALSE(chest->mimic_checked()) << "only the player tries";
}

TEST_F(LootChestTest, WithoutAKeyOnlyADrawBelowEightSpringsAMimicAndItIsNeverRolledAgain) {
    // The draw is out of 100, and 7 and 8 are the two sides of the border.
    struct Case {
        uint32_t first_draw;
        bool mimic;
    } cases[] = {{0, true}, {7, true}, {8, false}, {99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_draw);
        // Each case gets a world of its own, because the chest count and the noted toasts would
        // otherwise run on from the case before.
        qvtest::RoomTestWorld world;
        SavedData& s = SavedData::get();
        auto* p = world.add_player(kBeside);
        qvtest::script_draws({{50, 100}});  // Common
        // The handle empties itself when the chest is freed, which is how the vanishing is checked
        // at the end.
        eng::Ref<LootChest> chest(qvtest::place<LootChest>(world.game_scene, kChestAt));
        world.step();
        qvtest::script_draws({{c.first_draw, 100}});
        chest->try_open(p);
        EXPECT_TRUE(chest->mimic_checked());
        EXPECT_EQ(chest->is_mimic(), c.mimic);
        EXPECT_EQ(chest->opened, c.mimic);
        EXPECT_EQ(s.keys, 0);
        EXPECT_FALSE(s.floor_chest_opened);
        if (!c.mimic) {
            qvtest::script_draws({{0, 100}});  // would be a mimic, were it rolled again
            chest->try_open(p);
            EXPECT_FALSE(chest->is_mimic());
            EXPECT_FALSE(chest->opened);
            world.run_seconds(0.3);
            EXPECT_EQ(chest->sprite()->modulate, eng::colors::white) << "the locked flash ends on white";
            EXPECT_EQ(s.run_chests, 0);
            EXPECT_TRUE(world.asked.args("show_pickup_toast").empty());
            continue;
        }
        EXPECT_EQ(s.run_chests, 1) << "a mimic counts as an opened chest";
        EXPECT_EQ(chest->sprite()->get_animation(), "open");
        // The mimic comes a step after the opening. No parent of this chest can give one, so the
        // toast and the log tell of a failed mimic.
        world.step();
        EXPECT_EQ(world.asked.args("show_pickup_toast"), Texts{"THE CHEST STIRS..."});
        EXPECT_EQ(world.asked.args("log_event"), Texts{"A Mimic failed to emerge"});
        world.run_seconds(0.2);
        EXPECT_FALSE(chest.get()) << "the mimic chest vanishes";
        EXPECT_TRUE(potions_under(world.game_scene).empty());
    }
}

TEST_F(LootChestTest, TheLockedFlashTintsRedThenWhite) {
    qvtest::script_draws({{10, 100}});  // Rare: a tinted chest
    LootChest* chest = add_chest();
    // A draw of 50 makes no mimic, and without a key the attempt ends in the locked flash.
    open_beside(chest, {{50, 100}});
    // Near the peak of the flash, where green has fallen to about 0.55. It then ends on plain
    // white, not on the tint the Rare chest had before.
    w.run_seconds(0.08);
    EXPECT_NEAR(chest->sprite()->modulate.g, 0.55f, 0.03f);
    w.run_seconds(0.2);
    EXPECT_EQ(chest->sprite()->modulate, eng::colors::white);
    EXPECT_FALSE(chest->opened);
}

TEST_F(LootChestTest, AMimicSpringsThroughItsRoom) {
    auto* room = w.game_scene->add_child_new<MimicRoom>(true);
    room->position = {20, 30};
    // The chest is not a direct child of the room, so the search for a room has to climb past this
    // holder.
    auto* holder = room->add_child_new<eng::Node2D>("Props");
    d.keys = 2;
    eng::Ref<LootChest> chest(add_chest({LootChest::FORCE_MIMIC}, holder));
    open_beside(chest.get(), {});
    EXPECT_TRUE(chest->is_mimic());
    w.step();
    ASSERT_EQ(room->asked_at.size(), 1u);
    // Room (20, 30) plus the chest's local (100, 100). Passing the local place would put the mimic
    // in the wrong spot in any room that is not at the origin.
    EXPECT_EQ(room->asked_at[0], (Vec2{120, 130})) << "the chest's place in the world";
    EXPECT_EQ(w.asked.args("show_pickup_toast"), Texts{"MIMIC!"});
    EXPECT_EQ(w.asked.args("log_event"), Texts{"A treasure chest was a Mimic"});
    EXPECT_EQ(d.keys, 2) << "no key spent";
    EXPECT_FALSE(d.floor_chest_opened);
    w.run_seconds(0.05);
    ASSERT_TRUE(chest.get());
    // Caught in the middle of the squash: wider and flatter than normal, shortly before the chest
    // is gone.
    EXPECT_GT(chest->scale.x, 1.0f);
    EXPECT_LT(chest->scale.y, 1.0f);
    w.run_seconds(0.2);
    EXPECT_FALSE(chest.get());
}

TEST_F(LootChestTest, ARoomWithoutAMimicLeavesTheChestStirring) {
    auto* room = w.game_scene->add_child_new<MimicRoom>(false);
    eng::Ref<LootChest> chest(add_chest({LootChest::FORCE_MIMIC}, room));
    open_beside(chest.get(), {});
    w.step();
    // The room is asked once and not again after it gave nothing. The end is the same as with no
    // room at all.
    EXPECT_EQ(room->asked_at.size(), 1u);
    EXPECT_EQ(w.asked.args("show_pickup_toast"), Texts{"THE CHEST STIRS..."});
    EXPECT_EQ(w.asked.args("log_event"), Texts{"A Mimic failed to emerge"});
    w.run_seconds(0.3);
    EXPECT_FALSE(chest.get());
}

TEST_F(LootChestTest, TheGlowRingGrowsAndFadesInTheScene) {
    LootChest::show_glow_ring(w.game_scene, {40, 50}, LootChest::MIMIC_GLOW);
    eng::Ref<eng::Line2D> ring(dynamic_cast<eng::Line2D*>(w.game_scene->get_node("GlowRing")));
    ASSERT_TRUE(ring.get());
    // Sixteen segments need 17 points, the last one closing the circle on the first at (10, 0). It
    // is compared with a tolerance because it may miss that point by rounding.
    EXPECT_EQ(ring->get_point_count(), 17);
    EXPECT_EQ(ring->get_points().front(), (Vec2{10, 0}));
    EXPECT_NEAR(ring->get_points().back().x, 10.0f, 1e-4);
    EXPECT_NEAR(ring->get_points().back().y, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(ring->get_width(), 1.5f);
    EXPECT_EQ(ring->z_index, 45);
    EXPECT_EQ(ring->get_global_position(), (Vec2{40, 50}));
    // Part of the way through, the ring has grown to about 1.5 times its size. By 0.33 seconds it
    // has freed itself.
    w.run_seconds(0.13);
    EXPECT_NEAR(ring->scale.x, 1.5f, 0.05f);
    w.run_seconds(0.2);
    EXPECT_FALSE(ring.get());
}

TEST_F(LootChestTest, AKeyOpensACommonChest) {
    d.keys = 1;
    LootChest* chest = add_rolled_chest(50);
    // The order matters: first the mimic check, where 8 is the lowest draw that passes, then the
    // kind of potion out of three.
    open_beside(chest, {{8, 100} /* the mimic's draw: none */, {1, 3} /* a haste potion */});
    EXPECT_TRUE(chest->opened);
    EXPECT_FALSE(chest->is_mimic());
    EXPECT_EQ(d.keys, 0);
    EXPECT_TRUE(d.floor_chest_opened);
    EXPECT_EQ(d.run_chests, 1);
    EXPECT_EQ(d.gold, 0);
    EXPECT_FALSE(chest->prompt()->is_visible());
    EXPECT_EQ(chest->sprite()->get_animation(), "open");
    EXPECT_TRUE(w.asked.args("show_pickup_toast").empty()) << "a Common chest shows no toast";
    EXPECT_EQ(w.asked.args("log_event"), Texts{"Common chest opened"});
    ASSERT_EQ(potions().size(), 1u);
    EXPECT_EQ(potions()[0]->get_meta("loot_rarity").to_string(), "Common");
    // The collision shape is switched off only after a step, so it is not checked any earlier.
    w.step();
    EXPECT_TRUE(chest->shape()->is_disabled());
    // Long enough for the potion to hop over and be collected. Its toast is the only one, as the
    // chest showed none.
    w.run_seconds(0.9);
    EXPECT_EQ(d.get_potion_count("haste"), 1) << "it hopped to the player";
    EXPECT_EQ(w.asked.args("show_pickup_toast"), Texts{"Haste Potion"});
    press_e();
    EXPECT_EQ(d.run_chests, 1) << "an opened chest is inert";
}

TEST_F(LootChestTest, TheGuardiansChestIsEpicAndFree) {
    d.add_relic("lucky_coin");
    d.keys = 0;
    eng::Ref<LootChest> chest(
        add_chest({LootChest::SECRET_GUARDIAN_REWARD, LootChest::TRIAL_REWARD, LootChest::FREE_OPEN}));
    // The marks fix the tier, so the first draw is already the mimic check. The other two pick the
    // potions: 0 is health and 2 is power.
    open_beside(chest.get(), {{50, 100}, {0, 3}, {2, 3}});
    EXPECT_EQ(chest->loot_rarity(), "Epic");
    EXPECT_EQ(d.keys, 0);
    EXPECT_EQ(d.gold, 19) << "14 gold through the relic multiplier";
    EXPECT_EQ(w.asked.args("show_pickup_toast"), Texts{"Epic Chest  -  2 Potions + 14 Gold"});
    EXPECT_EQ(w.asked.args("log_event"), Texts{"Epic chest opened"});
    auto spilled = potions();
    ASSERT_EQ(spilled.size(), 2u);
    EXPECT_EQ(spilled[0]->potion_type, 0);
    EXPECT_EQ(spilled[1]->potion_type, 2);
    for (auto* p : spilled) {
        EXPECT_EQ(p->get_meta("loot_rarity").to_string(), "Epic");
        ASSERT_NE(p->ring(), nullptr) << "potions from an Epic chest carry its ring";
        EXPECT_EQ(p->ring()->rarity, "Epic");
    }
    // The ring is still there right after the opening and is removed by the next step.
    w.step();
    EXPECT_EQ(chest->rarity_beam(), nullptr) << "the opened chest's ring is gone";
    w.run_seconds(0.9);
    EXPECT_EQ(d.get_potion_count("health"), 1);
    EXPECT_EQ(d.get_potion_count("power"), 1);
}

TEST_F(LootChestTest, AFreeChestKeepsTheKeys) {
    // With 0 keys a free chest must still open, and with 2 it must not take one.
    for (int keys : {0, 2}) {
        d.keys = keys;
        LootChest* chest = add_chest({LootChest::TRIAL_REWARD, LootChest::FREE_OPEN});
        open_beside(chest, {{50, 100}, {0, 3}, {0, 3}});
        EXPECT_TRUE(chest->opened) << keys;
        EXPECT_EQ(d.keys, keys);
        EXPECT_EQ(w.asked.args("show_pickup_toast").front(), "Rare Chest  -  2 Potions + 6 Gold");
        chest->queue_free();
        // The player steps away so that the next chest sees it arrive anew. The second that
        // follows lets the spilled potions finish.
        player->position = kAway;
        w.run_seconds(1.0);
        // Toasts from this round would otherwise come first, and front() above would read the
        // wrong one.
        w.asked.clear();
    }
}

TEST_F(LootChestTest, OpenToasts) {
    // A Common chest gives empty text, which stands for no toast at all.
    EXPECT_EQ(LootChest::open_toast(0), "");
    EXPECT_EQ(LootChest::open_toast(1), "Rare Chest  -  2 Potions + 6 Gold");
    EXPECT_EQ(LootChest::open_toast(2), "Epic Chest  -  2 Potions + 14 Gold");
}

TEST_F(LootChestTest, OnlyTheRightPressesOpen) {
    auto key = [](eng::Key k, bool echo = false) { return eng::InputEvent::key(k, true, echo); };
    // Only the typed letter is E here and the physical key is unknown, as on a layout where E sits
    // on another key.
    auto logical_e = [] {
        eng::InputEvent ev = eng::InputEvent::key(eng::Key::Unknown, true);
        ev.logical_key = 'e';
        return ev;
    };
    const Vec2 on_chest_screen = kChestAt;  // the view is not moved: screen and world agree
    struct Case {
        const char* what;
        eng::InputEvent event;
        float distance;
        bool paused;
        bool mobile;
        bool opens;
    } cases[] = {
        {"E beside the chest", key(eng::Key::E), 15, false, false, true},
        {"E by its layout key", logical_e(), 15, false, false, true},
        {"E at 25 units", key(eng::Key::E), 25, false, false, true},
        {"E at 26 units", key(eng::Key::E), 26, false, false, false},
        {"E while paused", key(eng::Key::E), 15, true, false, false},
        {"an echo of E", key(eng::Key::E, true), 15, false, false, false},
        {"another key", key(eng::Key::F), 15, false, false, false},
        {"a click on the chest on a desktop",
         eng::InputEvent::mouse_button(eng::MouseButton::Left, true, on_chest_screen), 15, false, false,
         false},
        {"a touch on the chest on a desktop", eng::InputEvent::touch(0, true, on_chest_screen), 15, false,
         false, false},
        {"a touch on the chest on a touch device", eng::InputEvent::touch(0, true, on_chest_screen), 15,
         false, true, true},
        {"a touch beside the chest on a touch device",
         eng::InputEvent::touch(0, true, kChestAt + Vec2{0, 14}), 15, false, true, false},
        {"a click on the chest on a touch device",
         eng::InputEvent::mouse_button(eng::MouseButton::Left, true, on_chest_screen), 15, false, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::RoomTestWorld world;
        // Set before the chest is made, so it sees the right kind of device from the start.
        eng::OS::get().set_feature("mobile", c.mobile);
        SavedData::get().keys = 1;
        world.add_player({kChestAt.x, kChestAt.y + c.distance});
        // The tier draw, which gives Common. The two draws queued further down are for the mimic
        // check and the one potion of a Common chest.
        qvtest::script_draws({{50, 100}});
        auto* chest = qvtest::place<LootChest>(world.game_scene, kChestAt);
        world.step();
        // Paused only after the step, so the chest has already noticed the player and the pause
        // alone has to stop the press.
        world.tree->set_paused(c.paused);
        qvtest::script_draws({{50, 100}, {0, 3}});
        eng::InputEvent ev = c.event;
        // The result tells whether anything took the event. A press that opens nothing must stay
        // free for others.
        const bool handled = world.tree->push_input(ev);
        EXPECT_EQ(chest->opened, c.opens);
        EXPECT_EQ(handled, c.opens) << "a press that opens is consumed";
        EXPECT_EQ(SavedData::get().keys, c.opens ? 0 : 1);
        // The flag belongs to the shared OS object and outlives this world, so it is put back
        // before the next case or test. The checks above do not end the test on failure, so this
        // line is still reached.
        eng::OS::get().set_feature("mobile", false);
    }
}

}  // namespace
