// What the variety, chests and guardians ask of the room at run time: the elite trial wave, the
// mimic sprung from a chest, the hidden secret guardian and the chest its defeat leaves; and the
// weapon room, whose whole set-up is one weapon on the floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneRegistry.h"
#include "engine/io/Resources.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/EnemyScenes.h"
#include "scenes/items/loot/LootChest.h"
#include "scenes/rooms/EncounterTables.h"
#include "scenes/rooms/RoomEncounter.h"
#include "scenes/rooms/RoomScenes.h"
#include "scenes/rooms/RoomWithWeapon.h"
#include "scenes/weapons/Weapon.h"
#include "scenes/weapons/WeaponScenes.h"
#include "tests/scenes/rooms/EncounterRoomFixture.h"
#include "tests/scenes/rooms/RoomTestWorld.h"

using namespace game;
using eng::Vec2;
using qvtest::cell;
using qvtest::EncounterRoom;
using qvtest::Layout;
using qvtest::make_room;

namespace {

// Calls the room's run-time hooks directly on freshly built rooms, then reads back what each one
// left: returned value, num_enemies, positions, groups and metadata. The recurring question is who
// enters num_enemies, the count the doors wait on: wave enemies do, and so does an ordinary mimic
// in an activated room, while secret mimics and hidden guardians do not. A test that expects a
// mimic to be counted therefore has to activate the room first. The last tests leave the encounter
// fixture and build the weapon room through the scene registry, with a map root and a map cache
// that have to change together.
class RoomHooksTest : public qvtest::EncounterTest {};

// ---------------------------------------------------------------- the trial wave

TEST_F(RoomHooksTest, ATrialWaveRingsTheCentreWithForcedElites) {
    EncounterRoom* room = add();
    room->mark_activated();
    // Starting from 1 shows that the wave is added to the live count and does not overwrite it: 1
    // + 5 = 6.
    room->num_enemies = 1;  // one enemy of the encounter still standing
    EXPECT_EQ(room->spawn_variety_challenge_wave(5), 5);
    EXPECT_EQ(room->num_enemies, 6);
    EXPECT_EQ(puffs(room), 5u);
    std::vector<EnemyController*> wave = enemies_of(room);
    ASSERT_EQ(wave.size(), 5u);
    for (EnemyController* e : wave) {
        EXPECT_TRUE(e->is_in_group("elite_enemy"));
        EXPECT_TRUE(e->has_meta("elite_modifier"));
    }
    // Three cells left, right, up and down of the centre cell (0, 0); the fifth goes left again
    // and takes the nearest cell that the first leaves free.
    EXPECT_EQ(wave[0]->position, cell(-3, 0));
    EXPECT_EQ(wave[1]->position, cell(3, 0));
    EXPECT_EQ(wave[2]->position, cell(0, -3));
    EXPECT_EQ(wave[3]->position, cell(0, 3));
    EXPECT_EQ(wave[4]->position, cell(-3, -2));
}

TEST_F(RoomHooksTest, ATrialWaveCountsEvenBeforeActivationAndFallsBackToGoblins) {
    EncounterRoom* room = add();
    // With no elite scenes to draw from, the wave falls back to plain goblins, which carry no
    // elite mark. The call then passes no size and gets the default of two, counted although the
    // room was never activated.
    room->encounter().elite_scenes.clear();
    EXPECT_EQ(room->spawn_variety_challenge_wave(), 2);
    EXPECT_EQ(room->num_enemies, 2);
    for (EnemyController* e : enemies_of(room)) {
        EXPECT_EQ(e->get_scene_file_path(), FALLBACK_GOBLIN_PATH);
        EXPECT_FALSE(e->is_in_group("elite_enemy"));
    }
}

TEST_F(RoomHooksTest, ATrialWaveOfNothingOrWithoutATileMapSpawnsNobody) {
    EncounterRoom* room = add();
    EXPECT_EQ(room->spawn_variety_challenge_wave(0), 0);
    EXPECT_EQ(room->spawn_variety_challenge_wave(-3), 0);
    EncounterRoom* bare = add(Layout{.tile_map = false});
    EXPECT_EQ(bare->spawn_variety_challenge_wave(2), 0);
    EXPECT_TRUE(enemies_of(room).empty());
    EXPECT_TRUE(enemies_of(bare).empty());
    EXPECT_EQ(room->num_enemies + bare->num_enemies, 0);
}

// ---------------------------------------------------------------- the mimic

TEST_F(RoomHooksTest, AMimicInsideTheRoomIsCountedOnAFreeCell) {
    EncounterRoom* room = add();
    room->mark_activated();
    // The chest still stands where it was opened while it fades.
    auto* chest = room->add_child_new<LootChest>();
    chest->position = cell(2, 1);
    eng::Node* mimic = room->spawn_mimic_at(room->to_global(cell(2, 1)));
    ASSERT_NE(mimic, nullptr);
    auto* body = dynamic_cast<EnemyController*>(mimic);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(mimic->get_scene_file_path(), MIMIC_PATH);
    EXPECT_EQ(mimic->get_meta("source_scene_path").to_string(), MIMIC_PATH);
    // The argument is the fallback for a missing value. It is the opposite of what is expected, so
    // a tag that was never set fails the test too.
    EXPECT_FALSE(mimic->get_meta("secret_mimic").to_bool(true));
    EXPECT_FALSE(mimic->get_meta("ignore_room_clear").to_bool(true));
    EXPECT_TRUE(mimic->is_in_group("elite_enemy"));
    // With 16 px cells a straight neighbour of the chest is 16 px away and a diagonal one about
    // 22.6 px, both under 24; two cells up, from (2, 1) to (2, -1), is 32 px and passes.
    EXPECT_EQ(body->position, cell(2, -1));  // the nearest spawn cell 24 px clear of the chest
    EXPECT_EQ(room->num_enemies, 1);
}

TEST_F(RoomHooksTest, AMimicOutsideTheAuthoredAreaIsASecretOnTheChestAndNeverCounted) {
    EncounterRoom* room = add();
    room->mark_activated();
    const Vec2 alcove = cell(10, 0);  // beyond the east wall
    eng::Node* mimic = room->spawn_mimic_at(room->to_global(alcove));
    ASSERT_NE(mimic, nullptr);
    EXPECT_EQ(dynamic_cast<eng::Node2D*>(mimic)->position, alcove);
    EXPECT_TRUE(mimic->get_meta("secret_mimic").to_bool(false));
    EXPECT_TRUE(mimic->get_meta("ignore_room_clear").to_bool(false));
    EXPECT_EQ(room->num_enemies, 0);

    // Before activation even an ordinary mimic is not counted (the encounter will count it).
    EncounterRoom* waiting = add();
    ASSERT_NE(waiting->spawn_mimic_at(waiting->to_global(cell(0, 0))), nullptr);
    EXPECT_EQ(waiting->num_enemies, 0);
}

TEST_F(RoomHooksTest, NoMimicSceneNoMimic) {
    EncounterRoom* room = add();
    eng::SceneRegistry::global().clear();
    EXPECT_EQ(room->spawn_mimic_at(room->to_global(cell(0, 0))), nullptr);
    EXPECT_EQ(room->spawn_secret_guardian_hidden_at(room->to_global(cell(0, 0)), "STONE_WARDEN"), nullptr);
}

// ---------------------------------------------------------------- the secret guardian

TEST_F(RoomHooksTest, AHiddenGuardianWaitsInertAndUncounted) {
    w.sd().num_floor = 2;  // the first theme: the guardian is the Goblin King
    // Without enemy markers the encounter has nobody of its own to spawn, so the door check at the
    // end depends on the guardian alone.
    EncounterRoom* room = add(Layout{.markers = {}});
    room->roll("haste", "");
    const Vec2 alcove = cell(10, -2);
    eng::Node* g = room->spawn_secret_guardian_hidden_at(room->to_global(alcove), "THE_GILDED_GOBLIN");
    ASSERT_NE(g, nullptr);
    auto* guardian = dynamic_cast<EnemyController*>(g);
    ASSERT_NE(guardian, nullptr);
    EXPECT_EQ(g->get_scene_file_path(), "scenes/characters/Enemies/GoblinKing/GoblinKing");
    for (const char* flag : {"ignore_room_clear", "secret_guardian", "secret_hidden", "champion"})
        EXPECT_TRUE(g->get_meta(flag).to_bool(false)) << flag;
    EXPECT_EQ(g->get_meta("secret_guardian_theme").to_int(-1), 0);
    EXPECT_EQ(g->get_meta("display_name").to_string(), "The Gilded Goblin");
    EXPECT_EQ(g->get_meta("elite_modifier").to_string(), guardian_modifier(2, "THE_GILDED_GOBLIN"));
    EXPECT_EQ(g->get_meta("room_modifier").to_string(), "haste");
    EXPECT_EQ(guardian->position, alcove);
    EXPECT_EQ(g->get_process_mode(), eng::ProcessMode::Disabled);
    EXPECT_FALSE(guardian->is_visible());
    EXPECT_TRUE(g->is_in_group("elite_enemy"));
    EXPECT_EQ(room->num_enemies, 0);

    // The room clears around it.
    room->_on_PlayerDetector_body_entered(w.add_player(room->to_global(cell(0, 3))));
    w.run_seconds(0.3);
    EXPECT_TRUE(room->are_doors_opened());
}

// Builds the same floor twice, each time in a new world with a different shared seed (1000, then
// 1001). The first visit stores the modifier and the second has to match it, so the modifier may
// depend on the floor and the name but not on the shared generator.
TEST_F(RoomHooksTest, TheSameGuardianNameOnTheSameFloorGetsTheSameModifier) {
    std::string first;
    for (int visit = 0; visit < 2; ++visit) {
        qvtest::RoomTestWorld world;
        register_enemy_scenes(eng::SceneRegistry::global());
        world.sd().num_floor = 7;
        eng::global_rng().set_seed(uint64_t(1000 + visit));  // the shared generator plays no part
        auto r = make_room({});
        EncounterRoom* room = r.get();
        world.game_scene->add_child(std::move(r));
        eng::Node* g = room->spawn_secret_guardian_hidden_at(room->to_global(cell(0, 0)), "StoneWarden");
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->get_scene_file_path(), "scenes/characters/Enemies/KnightTemplar/KnightTemplar");
        EXPECT_EQ(g->get_meta("display_name").to_string(), "Stone Warden");
        const std::string modifier = g->get_meta("elite_modifier").to_string();
        if (visit == 0) first = modifier;
        EXPECT_EQ(modifier, first);
    }
}

TEST_F(RoomHooksTest, AGuardiansDefeatLeavesAnEpicChestWithAToastAndALogLine) {
    EncounterRoom* room = add();
    const Vec2 at = cell(10, -2);
    // The hook is called without any guardian in the room: it needs only a world position and the
    // display name. The toast shows that name in capitals, the log line keeps it as passed.
    room->on_secret_guardian_defeated(room->to_global(at), "The Gilded Goblin");
    LootChest* chest = nullptr;
    for (const auto& c : room->children())
        if (auto* lc = dynamic_cast<LootChest*>(c.get())) chest = lc;
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->position, at);
    for (const char* flag :
         {LootChest::TRIAL_REWARD, LootChest::FREE_OPEN, LootChest::SECRET_GUARDIAN_REWARD})
        EXPECT_TRUE(chest->get_meta(flag).to_bool(false)) << flag;
    EXPECT_EQ(w.asked.args("show_pickup_toast"),
              std::vector<std::string>{"THE GILDED GOBLIN DEFEATED  -  SECRET CHEST"});
    EXPECT_EQ(w.asked.args("log_event"),
              std::vector<std::string>{"Secret guardian defeated: The Gilded Goblin"});
}

TEST_F(RoomHooksTest, ARevealedGuardianKilledLeavesItsChestWhereItFell) {
    EncounterRoom* room = add();
    const Vec2 at = cell(3, -2);
    eng::Node* g = room->spawn_secret_guardian_hidden_at(room->to_global(at), "THE_GILDED_GOBLIN");
    auto* guardian = dynamic_cast<EnemyController*>(g);
    ASSERT_NE(guardian, nullptr);
    // What the secret's reveal does.
    g->set_meta("secret_hidden", false);
    guardian->show();
    g->set_process_mode(eng::ProcessMode::Inherit);
    w.step();
    // Far more damage than it has health, so one hit kills it; two steps later the chest and the
    // log line have to be there.
    guardian->take_damage(100000);
    w.step(2);
    const LootChest* chest = nullptr;
    for (const auto& c : room->children())
        if (auto* lc = dynamic_cast<const LootChest*>(c.get())) chest = lc;
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->get_meta(LootChest::SECRET_GUARDIAN_REWARD).to_bool(false));
    EXPECT_EQ(chest->position, at);
    EXPECT_EQ(w.asked.count("log_event", "Secret guardian defeated: The Gilded Goblin"), 1u);
}

// ---------------------------------------------------------------- the weapon room

TEST(RoomWithWeaponRules, TheDrawsPickTheWeapon) {
    struct Case {
        double chance;
        uint32_t pick;
        const char* scene;
    };
    // The cases sit on both sides of the 0.16 limit. Below it the sword comes whatever the pick;
    // from 0.16 on the pick decides, 0 for the hammer and 1 for the axe, and 7 gives the axe as 1
    // does.
    for (Case c :
         {Case{0.0, 0, RoomWithWeapon::LEGENDARY_SWORD}, Case{0.15, 1, RoomWithWeapon::LEGENDARY_SWORD},
          Case{0.16, 0, "scenes/weapons/melee/WarHammer"}, Case{0.16, 1, "scenes/weapons/melee/BattleAxe"},
          Case{0.99, 7, "scenes/weapons/melee/BattleAxe"}}) {
        SCOPED_TRACE(c.chance);
        EXPECT_STREQ(RoomWithWeapon::weapon_scene_for(c.chance, c.pick), c.scene);
    }
}

// The weapon room from its fixture map: a root of its own ahead of the game's holds the map,
// the tile set comes from the game.
class RoomWithWeaponTest : public ::testing::Test {
protected:
    // The fixture root goes first so that its map is found ahead of the game's, while other files
    // still come from the game. The cache is cleared after the roots change; a map loaded earlier
    // could otherwise be served again.
    void SetUp() override {
        register_weapon_scenes(eng::SceneRegistry::global());
        std::vector<std::string> roots = eng::resource_roots();
        roots.insert(roots.begin(), std::string(QV_SOURCE_DIR) + "/tests/scenes/rooms/fixtures");
        eng::set_resource_roots(roots);
        clear_room_map_cache();
    }
    // Drops the fixture's map from the shared cache so that later tests do not receive it.
    void TearDown() override { clear_room_map_cache(); }
    // Returns null when the scene is missing or is not a DungeonRoom. Otherwise the game scene
    // takes ownership, and the returned pointer is valid until the room is freed.
    DungeonRoom* build() {
        auto node = eng::SceneRegistry::global().instance(RoomWithWeapon::SCENE_PATH);
        auto* room = dynamic_cast<DungeonRoom*>(node.get());
        if (room) w.game_scene->add_child(std::move(node));
        return room;
    }
    static const Weapon* weapon_in(const eng::Node* room) {
        for (const auto& c : room->children())
            if (auto* weapon = dynamic_cast<const Weapon*>(c.get())) return weapon;
        return nullptr;
    }

    qvtest::RoomTestWorld w;
};

TEST_F(RoomWithWeaponTest, ItLaysOneWeaponOnItsMarkerAndNothingElse) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        eng::global_rng().set_seed(seed);
        // A second generator with the same seed predicts the room's draws. They have to match in
        // order: one randf for the chance, then a next_u32 only from 0.16 up. An extra draw from
        // the shared generator before these would shift the sequence and break the prediction.
        eng::Pcg32 probe(seed);
        const double chance = probe.randf();
        const char* expected = RoomWithWeapon::weapon_scene_for(chance, chance < 0.16 ? 0 : probe.next_u32());
        DungeonRoom* room = build();
        ASSERT_NE(dynamic_cast<RoomWithWeapon*>(room), nullptr);
        EXPECT_EQ(room->get_node_as<eng::Node2D>("WeaponPos")->position, eng::Vec2(8, 8));
        const Weapon* weapon = weapon_in(room);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->get_scene_file_path(), expected);
        EXPECT_TRUE(weapon->on_floor);
        EXPECT_EQ(weapon->position, room->get_node_as<eng::Node2D>("WeaponPos")->position);
        // No base set-up: no theme, variety, pools or authored area.
        EXPECT_EQ(room->get_node("RunVariety"), nullptr);
        EXPECT_FALSE(room->authored_tile_rect().has_area());
        EXPECT_TRUE(room->encounter().enemy_scenes.empty());
        EXPECT_TRUE(room->encounter().fallback_goblin.empty());
        // The queued room is gone only after a step, so each seed starts without the previous room
        // in the scene.
        room->queue_free();
        w.step();
    }
}

// The scene can be instanced by its path, yet stays out of room_scene_paths(), the list from which
// the per-room map tests take their cases.
TEST_F(RoomWithWeaponTest, TheRoomIsRegisteredButNoFloorTableHoldsIt) {
    EXPECT_TRUE(eng::SceneRegistry::global().has(RoomWithWeapon::SCENE_PATH));
    for (const std::string& p : room_scene_paths()) EXPECT_NE(p, RoomWithWeapon::SCENE_PATH);
}

}  // namespace
