// Every boss floor in the real game on the headless runner: a stored run on a boss floor, resumed
// from the title screen as a player would, walks up from its spawn room into the boss room, where
// the banner names the floor's boss, the boss of that id appears under its HUD and attacks; on the
// first floor of bosses the sword brings the mother slime to half HP and its phase II banner shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ChildProcess.h"

namespace {

struct BossFloor {
    int floor;
    int seed;
    const char* boss;
    const char* id;
};

// The boss's node as the runner's tree prints it: the scene's name, made from its id, and its class.
std::string boss_node(const std::string& id) {
    std::string name;
    bool upper = true;
    for (char c : id) {
        if (c == '_') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return " " + name + " EnemyController (";
}

std::string slot(int floor, int seed) {
    return "{\"version\": 6, \"num_floor\": " + std::to_string(floor) +
           ", \"floor_seed\": " + std::to_string(seed) + ", \"last_spawn_room_index\": 0}";
}

// From the title into the stored run, then up the corridor into the boss room, the texts on
// screen noted every 10 frames from when the room comes near (the corridors differ in length).
std::string into_the_boss_room(int floor) {
    std::string s = "frames 20\nclick-text Start\nframes 5\nclick-text Slot 1   Floor " +
                    std::to_string(floor) +
                    "   HP 100   Gold 0   Relics 0\nframes 5\nclick-text Start\nframes 120\npress move_up\n"
                    "frames 90\n";
    for (int i = 0; i < 6; ++i) s += "frames 10\ntexts\n";
    s += "release move_up\n";
    for (int i = 0; i < 6; ++i) s += "frames 10\ntexts\n";
    return s;
}

qvtest::ChildRun play(const BossFloor& row, const std::string& script, const char* tag) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("qv_boss_floor_" + std::string(tag) + "_" + std::to_string(row.floor) +
                                     "_" + std::to_string(row.seed) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "quorvane_saves");
    std::ofstream(dir / "data" / "quorvane_saves" / "slot_1.json") << slot(row.floor, row.seed);
    qvtest::ChildRun r = qvtest::run_headless_game(dir, script, "", qvtest::ChildErrors::Drop);
    fs::remove_all(dir);
    return r;
}

class BossFloorHeadless : public ::testing::TestWithParam<BossFloor> {};

TEST_P(BossFloorHeadless, TheFloorsBossIsAnnouncedAppearsAndAttacks) {
    const BossFloor& row = GetParam();
    const std::string script = into_the_boss_room(row.floor) + "frames 200\ntexts\ntree\n";
    const qvtest::ChildRun r = play(row, script, "walk");
    ASSERT_EQ(r.status, 0) << r.out;
    std::string upper = row.boss;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(r.out.find("BOSS ENCOUNTER\\n" + upper), std::string::npos) << "the intro banner\n" << r.out;
    const size_t hud = r.out.find(std::string(row.boss) + "\t");
    ASSERT_NE(hud, std::string::npos) << "the boss HUD\n" << r.out;
    EXPECT_NE(r.out.find(boss_node(row.id)), std::string::npos) << "the boss's id\n" << r.out;
    const size_t last = r.out.rfind(" / 100\t");
    ASSERT_NE(last, std::string::npos) << r.out;
    const size_t line = r.out.rfind('\n', last) + 1;
    EXPECT_LT(std::stoi(r.out.substr(line, last - line)), 100) << "the boss has hurt the player\n" << r.out;
}

// Floors 3 to 15 take the five themes in turn and from floor 18 on the themes cycle again; the
// floor's seed picks the theme's boss or its alternate.
// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryBossFloor, BossFloorHeadless,
                         ::testing::Values(
                             BossFloor{3, 1, "Blue Mother Slime", "slime_boss"},
                             BossFloor{3, 2, "Green Mother Slime", "green_slime_boss"},
                             BossFloor{3, 3, "Goblin Warlord", "goblin_warlord_boss"},
                             BossFloor{3, 7, "Blue Mother Slime", "slime_boss"},
                             BossFloor{6, 1, "Dire Werewolf", "dire_werewolf_boss"},
                             BossFloor{6, 2, "Minotaur", "minotaur_boss"},
                             BossFloor{9, 1, "Mecha Stone Golem", "stone_golem_boss"},
                             BossFloor{9, 2, "Grave Lich", "grave_lich_boss"},
                             BossFloor{12, 1, "Forest Guardian", "forest_guardian_boss"},
                             BossFloor{12, 2, "Forest Guardian", "forest_guardian_boss"},
                             BossFloor{12, 3, "Thorn Dragon", "thorn_dragon_boss"},
                             BossFloor{15, 1, "Abyss Demon", "abyss_demon_boss"},
                             BossFloor{15, 2, "Abyss Demon", "abyss_demon_boss"},
                             BossFloor{15, 3, "Cyclops", "cyclops_boss"},
                             BossFloor{18, 1, "Goblin Warlord", "goblin_warlord_boss"},
                             BossFloor{18, 2, "Blue Mother Slime", "slime_boss"},
                             BossFloor{21, 1, "Minotaur", "minotaur_boss"},
                             BossFloor{21, 2, "Dire Werewolf", "dire_werewolf_boss"},
                             BossFloor{24, 1, "Grave Lich", "grave_lich_boss"},
                             BossFloor{24, 2, "Mecha Stone Golem", "stone_golem_boss"},
                             BossFloor{27, 1, "Thorn Dragon", "thorn_dragon_boss"},
                             BossFloor{27, 2, "Thorn Dragon", "thorn_dragon_boss"},
                             BossFloor{30, 1, "Cyclops", "cyclops_boss"},
                             BossFloor{30, 2, "Cyclops", "cyclops_boss"},
                             BossFloor{33, 1, "Blue Mother Slime", "slime_boss"},
                             BossFloor{33, 2, "Goblin Warlord", "goblin_warlord_boss"}),
                         [](const ::testing::TestParamInfo<BossFloor>& info) {
                             return "Floor" + std::to_string(info.param.floor) + "Seed" +
                                    std::to_string(info.param.seed);
                         });
// clang-format on

TEST(BossFloorHeadlessFight, TheSwordBringsTheMotherSlimeToItsPhaseTwo) {
    std::string script = into_the_boss_room(3);
    for (int i = 0; i < 34; ++i) script += "move 240 105\nclick 240 105\nframes 12\ntexts\n";
    const qvtest::ChildRun r = play({3, 1, "Blue Mother Slime", "slime_boss"}, script, "fight");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("PHASE II  -  UNSTABLE CORE\\nThe slime mass becomes frantic\t"), std::string::npos)
        << r.out;
}

}  // namespace
