// The run-event room of the headless runner, walked through as a player would: the Wounded
// Wanderer's prompt out of reach and in reach, its dialog, a way out, a refused price and a
// choice that uses it up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

qvtest::ChildRun walk(const std::string& name, const std::string& script) {
    return qvtest::run_headless_game(
        fs::temp_directory_path() / ("qv_events_" + name + std::to_string(::getpid())), script, "",
        qvtest::ChildErrors::Drop);
}

// The part of the output after the n-th (0-based) occurrence of `mark`, up to the next one.
std::string section(const std::string& out, const std::string& mark, int n) {
    size_t at = 0;
    for (int i = 0; i <= n; ++i) {
        at = out.find(mark, i == 0 ? 0 : at + 1);
        if (at == std::string::npos) return "";
    }
    const size_t end = out.find(mark, at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(EventsDemo, TheWandererOpensRefusesAndIsUsedUp) {
    // Each look at the texts follows a print of the tree, which starts "root Node".
    qvtest::ChildRun r = walk("wanderer", R"(scene tools/EventsDemo
frames 20
tree
texts
press move_up
frames 2
release move_up
frames 10
tree
texts
key E
frames 2
tree
texts
click-text Move on
frames 2
tree
texts
key E
frames 2
click-text Give 5 Gold  -  receive a potion
frames 2
tree
texts
key E
frames 2
click-text Trade 10 HP  -  take 15 Gold
frames 1
tree
frames 11
tree
texts
)");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string root = "root Node";
    const std::string start = section(r.out, root, 0), near = section(r.out, root, 1),
                      dialog = section(r.out, root, 2), left = section(r.out, root, 3),
                      refused = section(r.out, root, 4);
    EXPECT_EQ(start.find("E - TALK\t"), std::string::npos) << "27 px away:\n" << start;
    EXPECT_NE(near.find("E - TALK\t"), std::string::npos) << near;
    EXPECT_NE(dialog.find("Wounded Wanderer\t"), std::string::npos) << dialog;
    EXPECT_NE(dialog.find("A stranded delver guards a half-empty pack.\t"), std::string::npos);
    EXPECT_NE(dialog.find("Give 5 Gold  -  receive a potion\t"), std::string::npos);
    EXPECT_NE(dialog.find("Trade 10 HP  -  take 15 Gold\t"), std::string::npos);
    EXPECT_NE(dialog.find("Move on\t"), std::string::npos);
    EXPECT_EQ(left.find("Wounded Wanderer\t"), std::string::npos) << "the dialog closed:\n" << left;
    EXPECT_NE(left.find("E - TALK\t"), std::string::npos) << "and the wanderer stays";
    EXPECT_NE(refused.find("Gold 4  -  Relics 0"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Not enough gold.\t"), std::string::npos) << refused;
    // The trade: swelling one frame after the choice, gone 0.2 s after it, with the others left.
    const std::string swelling = section(r.out, root, 5), after = section(r.out, root, 6);
    EXPECT_NE(swelling.find("Event_floor_event"), std::string::npos) << r.out;
    EXPECT_EQ(after.find("Event_floor_event"), std::string::npos) << "freed:\n" << after;
    EXPECT_NE(after.find("Event_blood_shrine"), std::string::npos);
    EXPECT_NE(after.find("Gold 19  -  Relics 0"), std::string::npos) << after;
    EXPECT_NE(after.find("Risky trade: +15 Gold\t"), std::string::npos);
    EXPECT_NE(after.find("90 / 100\t"), std::string::npos) << "10 HP paid";
}

}  // namespace
