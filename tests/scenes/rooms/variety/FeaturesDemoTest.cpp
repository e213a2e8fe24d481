// The floor-feature room of the headless runner, walked through as a player would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

qvtest::ChildRun walk(const std::string& name, const std::string& script) {
    return qvtest::run_headless_game(fs::temp_directory_path() / ("qv_features_" + name + std::to_string(::getpid())),
                                     script, "", qvtest::ChildErrors::Drop);
}

// Down and right into the saw's reach: it bites (a hit effect on the player and a floating
// number), while the dart launcher across the room goes on firing on its timer.
TEST(FeaturesDemo, TheSawBitesThePlayerWhoWalksIntoIt) {
    qvtest::ChildRun r = walk("saw", R"(scene tools/FeaturesDemo
frames 10
tree
press move_down
frames 24
release move_down
frames 10
press move_right
frames 53
tree
frames 90
tree
)");
    ASSERT_EQ(r.status, 0) << r.out;
    const size_t second = r.out.find("Player Player", r.out.find("Player Player") + 1);
    ASSERT_NE(second, std::string::npos) << r.out;
    const std::string before = r.out.substr(0, second), after = r.out.substr(second);
    EXPECT_EQ(before.find("DamageNumber"), std::string::npos);
    EXPECT_NE(after.find("HitEffect"), std::string::npos) << r.out;
    EXPECT_NE(after.find("DamageNumber"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("TrapProjectile"), std::string::npos) << "a dart in flight";
}

// The seal against the bottom wall shows the order 2, 1, 0 (the room's draws come from a fixed
// seed). Down onto the middle pad (wrong: the try starts over), left and down onto pad 2, back up
// and right onto pad 1, right and down onto pad 0: solved, paid, and logged in that order.
TEST(FeaturesDemo, TheBottomSealStepsWrongThenRight) {
    qvtest::ChildRun r = walk("seal", R"(scene tools/FeaturesDemo
frames 10
press move_down
frames 25
release move_down
frames 12
press move_left
frames 10
release move_left
frames 12
press move_down
frames 8
release move_down
frames 12
press move_up
frames 8
release move_up
frames 12
press move_right
frames 10
release move_right
frames 12
press move_right
frames 10
release move_right
frames 12
press move_down
frames 8
release move_down
frames 42
tree
click 18 248
frames 5
texts
)");
    ASSERT_EQ(r.status, 0) << r.out;
    const char* in_order[] = {"Rune sequence reset", "Rune 1 / 3", "Rune 2 / 3", "Rune 3 / 3",
                              "Rune puzzle solved  -  +10 Gold + Potion", "Rune puzzle solved\\n"};
    size_t at = 0;
    for (const char* line : in_order) {
        size_t found = r.out.find(std::string("00:00  ") + line, at);
        ASSERT_NE(found, std::string::npos) << "the run log goes on with '" << line << "'\n" << r.out;
        at = found + 1;
    }
    EXPECT_NE(r.out.find("Gold 10  -  Relics 0"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("RunePuzzle1"), std::string::npos) << "the solved seal is gone";
    EXPECT_NE(r.out.find("RunePuzzle0"), std::string::npos) << "the others stay";
}

// The run log's entries as the runner prints the open log: "- 00:00  <entry>\n- 00:00  ...".
std::vector<std::string> log_entries(const std::string& out) {
    std::vector<std::string> entries;
    const std::string mark = "- 00:00  ";
    size_t at = out.find(mark);
    while (at != std::string::npos) {
        at += mark.size();
        size_t end = out.find_first_of("\t\n", at);
        size_t next_entry = out.find("\\n", at);
        if (next_entry != std::string::npos && next_entry < end) end = next_entry;
        entries.push_back(out.substr(at, end - at));
        at = out.find(mark, at);
    }
    return entries;
}

// Right, left, back and up over the three scrolls: each reveals a codex page or an enemy and leaves
// its two lines in the run log, the toast and then the discovery.
TEST(FeaturesDemo, ThreeScrollsLeaveTwoLogLinesEach) {
    qvtest::ChildRun r = walk("scrolls", R"(scene tools/FeaturesDemo
frames 10
press move_right
frames 10
release move_right
frames 12
press move_left
frames 30
release move_left
frames 12
press move_right
frames 17
release move_right
frames 12
press move_up
frames 12
release move_up
frames 42
click 18 248
frames 5
texts
tree
)");
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> pairs;
    const std::vector<std::string> entries = log_entries(r.out);
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        for (auto [toast, found] : {std::pair<std::string, std::string>{"Codex page  -  ", "Codex page discovered: "},
                                    {"Field Guide page  -  ", "Field Guide page discovered: "}}) {
            if (entries[i].rfind(toast, 0) != 0) continue;
            const std::string name = entries[i].substr(toast.size());
            EXPECT_EQ(entries[i + 1], found + name);
            pairs.push_back(name);
        }
    }
    EXPECT_EQ(pairs.size(), 3u) << r.out;
    EXPECT_EQ(r.out.find("LoreScroll"), std::string::npos) << "all three are gone";
}

}  // namespace
