// Lore scrolls: their set-up, what they reveal and when, and the tables they read.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/CollisionShape2D.h"
#include "engine/render/Sprite2D.h"
#include "scenes/rooms/variety/DiscoveryTables.h"
#include "scenes/rooms/variety/LoreScroll.h"
#include "src/services/SavedData.h"
#include "tests/scenes/rooms/variety/FeatureTestSupport.h"

using namespace game;
using eng::Vec2;

namespace {

class LoreScrollTest : public ::testing::Test {
protected:
    LoreScroll* add_scroll(Vec2 at = {}) {
        auto scroll = std::make_unique<LoreScroll>();
        scroll->position = at;
        return static_cast<LoreScroll*>(w.game_scene->add_child(std::move(scroll)));
    }
    void discover_all_enemies() {
        for (auto id : FIELD_GUIDE_IDS) SavedData::get().register_enemy_discovered(std::string(id));
    }
    void find_all_pages() {
        for (const NamedId& page : LORE_PAGES) SavedData::get().unlock_lore_page(std::string(page.id));
    }
    // Collects one scroll under the player and gives what it asked of the in-run scene.
    std::vector<std::pair<std::string, std::string>> collect() {
        add_scroll();
        w.asked.clear();
        w.steps(2);
        return w.asked.calls(links::SCENE);
    }
    qvtest::FeatureWorld w;
};

TEST_F(LoreScrollTest, ItSetsItselfUpOnEnteringTheTreeAndBobs) {
    LoreScroll* s = add_scroll({300, 0});
    EXPECT_EQ(s->get_collision_layer(), 0u);
    EXPECT_EQ(s->get_collision_mask(), 2u);
    EXPECT_TRUE(s->is_monitoring());
    EXPECT_FALSE(s->is_monitorable());
    EXPECT_EQ(s->z_index, 4);
    ASSERT_NE(s->sprite(), nullptr);
    EXPECT_NE(s->sprite()->get_texture(), nullptr);
    EXPECT_EQ(s->sprite()->scale, Vec2(0.88f, 0.88f));
    EXPECT_FLOAT_EQ(s->sprite()->rotation, 0.1f);
    ASSERT_EQ(s->get_shapes().size(), 1u);
    EXPECT_EQ(s->get_shapes()[0]->get_shape().radius, 12.0f);
    w.seconds(0.55);
    EXPECT_NEAR(s->sprite()->position.y, -1.5f, 0.05f);
    w.seconds(0.55);
    EXPECT_NEAR(s->sprite()->position.y, 0.5f, 0.05f);
    w.seconds(0.55);
    EXPECT_NEAR(s->sprite()->position.y, -1.5f, 0.05f) << "for ever";
}

TEST_F(LoreScrollTest, WithOnlyPagesLeftItRevealsAPage) {
    discover_all_enemies();
    SavedData::get().unlock_lore_page("slime_warrens");
    w.add_player();
    qvtest::script_draws({{6, 9}});  // the 7th of the 9 pages left: "mimics"
    EXPECT_EQ(collect(), (std::vector<std::pair<std::string, std::string>>{
                             {"show_pickup_toast", "Codex page  -  False Treasure"},
                             {"show_codex_unlock", "False Treasure"},
                             {"log_event", "Codex page discovered: False Treasure"}}));
    EXPECT_TRUE(SavedData::get().has_lore_page("mimics"));
    EXPECT_TRUE(SavedData::get().is_lore_unread("mimics"));
}

TEST_F(LoreScrollTest, WithOnlyEnemiesLeftItRevealsAnEnemyByTheScrollsName) {
    find_all_pages();
    SavedData& d = SavedData::get();
    for (auto id : FIELD_GUIDE_IDS)
        if (id != "green_slime_boss" && id != "orc_rider") d.register_enemy_discovered(std::string(id));
    w.add_player();
    struct Case {
        uint32_t pick;  // of the enemies left, in guide order
        const char* id;
        const char* name;
    };
    // The kill counts as a discovery: only the two left are ever revealed.
    for (Case c : {Case{1, "green_slime_boss", "Ancient Slime"}, Case{0, "orc_rider", "Orc Rider"}}) {
        qvtest::script_draws({{c.pick, c.pick == 1 ? 2u : 1u}});
        EXPECT_EQ(collect(), (std::vector<std::pair<std::string, std::string>>{
                                 {"show_pickup_toast", std::string("Field Guide page  -  ") + c.name},
                                 {"log_event", std::string("Field Guide page discovered: ") + c.name}}));
        EXPECT_TRUE(d.is_enemy_discovered(c.id));
    }
}

TEST_F(LoreScrollTest, WithBothLeftTheDrawOutOfAHundredDecides) {
    struct Case {
        uint32_t draw;
        bool page;
    };
    for (Case c : {Case{51, true}, Case{52, false}, Case{0, true}, Case{99, false}}) {
        SCOPED_TRACE(c.draw);
        qvtest::FeatureWorld world;
        world.add_player();
        qvtest::script_draws({{c.draw, 100}, {0, c.page ? 10u : 63u}});
        auto scroll = std::make_unique<LoreScroll>();
        world.game_scene->add_child(std::move(scroll));
        world.steps(2);
        SavedData& d = SavedData::get();
        EXPECT_EQ(d.has_lore_page("slime_warrens"), c.page);
        EXPECT_EQ(d.is_enemy_discovered("slime"), !c.page);
    }
}

TEST_F(LoreScrollTest, WithNothingLeftItPaysFourGoldThroughTheGoldFactor) {
    find_all_pages();
    discover_all_enemies();
    w.add_player();
    EXPECT_EQ(collect(), (std::vector<std::pair<std::string, std::string>>{
                             {"show_pickup_toast", "Ancient Scroll  -  +4 Gold"},
                             {"log_event", "Ancient Scroll found (+4 Gold)"}}));
    EXPECT_EQ(SavedData::get().gold, 4);
    ASSERT_TRUE(SavedData::get().add_relic("lucky_coin"));  // gold x 1.35
    collect();
    EXPECT_EQ(SavedData::get().gold, 4 + 5);
}

TEST_F(LoreScrollTest, TouchAndNearnessInOneTickCollectOnce) {
    find_all_pages();
    discover_all_enemies();
    w.add_player();
    eng::Ref<LoreScroll> s(add_scroll());
    w.steps(1);
    EXPECT_EQ(w.asked.count("show_pickup_toast"), 1u);
    EXPECT_FALSE(s) << "freed at the end of the step";
    w.steps(3);
    EXPECT_EQ(w.asked.count("show_pickup_toast"), 1u);
    EXPECT_EQ(SavedData::get().gold, 4);
}

TEST_F(LoreScrollTest, NearnessReachesEighteenPixelsAndTouchTheCircle) {
    find_all_pages();
    discover_all_enemies();
    eng::CharacterBody2D* body = w.add_player({0, 400});
    eng::Ref<LoreScroll> s(add_scroll());
    w.steps(1);
    body->set_global_position({18, 0});  // the player's small body does not touch at 18 px
    w.steps(5);
    EXPECT_EQ(w.asked.count("show_pickup_toast"), 1u) << "collected by nearness, tested every 0.08 s";

    eng::Ref<LoreScroll> far(add_scroll({0, 200}));
    body->set_global_position({20, 200});
    w.seconds(1.0);
    EXPECT_TRUE(far) << "20 px: too far and not touching";
    EXPECT_FALSE(far->is_collected());
    body->get_shapes()[0]->set_shape(eng::Shape2D::circle(9.0f));  // a body that reaches the circle
    w.steps(2);
    EXPECT_FALSE(far) << "a touch collects it";
}

TEST(DiscoveryTables, EnemyIdsPagesAndScrollNames) {
    std::set<std::string_view> ids(FIELD_GUIDE_IDS.begin(), FIELD_GUIDE_IDS.end());
    EXPECT_EQ(ids.size(), 63u) << "no id twice";
    for (size_t i = 0; i < FIELD_GUIDE_IDS.size(); ++i) {
        const bool boss = FIELD_GUIDE_IDS[i].ends_with("_boss");
        EXPECT_EQ(boss, i >= FIELD_GUIDE_REGULAR_COUNT) << FIELD_GUIDE_IDS[i];
    }
    for (size_t i = 0; i < LORE_PAGES.size(); ++i) EXPECT_EQ(LORE_PAGES[i].id, SavedData::LORE_PAGE_IDS[i]);
    for (const NamedId& n : SCROLL_ENEMY_NAMES) EXPECT_TRUE(ids.count(n.id)) << n.id;

    const std::pair<const char*, const char*> names[] = {
        {"green_slime_boss", "Ancient Slime"}, {"flying_creature", "Cave Bat"}, {"orc_rider", "Orc Rider"},
        {"slime", "Slime"},                    {"abyss_demon_boss", "Abyss Demon"},
    };
    for (auto [id, name] : names) EXPECT_EQ(scroll_enemy_name(id), name);
    EXPECT_EQ(lore_page_title("rune_doors"), "Runes & Seals");
    EXPECT_EQ(lore_page_title("shrines"), "Shrines & Bargains");
}

}  // namespace
