// The floor-feature room of the headless runner, walked through as a player would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

}  // namespace
