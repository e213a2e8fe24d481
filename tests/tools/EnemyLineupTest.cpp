// The enemy lineup: every kind of the scene table in its theme's row, captured headless on its
// first frame and matched against the golden picture. QV_UPDATE_GOLDEN=1 writes the golden
// picture instead (after a deliberate change of the enemy content; look at it before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/Texture.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "support/ChildProcess.h"
#include "tools/headless/EnemyLineup.h"

namespace fs = std::filesystem;

TEST(EnemyLineup, EveryKindHasARow) {
    int per_theme[5] = {};
    for (const auto& kind : game::ENEMY_ARCHETYPES) {
        int theme = headless::enemy_lineup_theme(kind.id);
        ASSERT_GE(theme, 0) << kind.id;
        ASSERT_LT(theme, 5) << kind.id;
        ++per_theme[theme];
    }
    // The slimes' warrens, the beasts', the crypt, the grove and the depths.
    EXPECT_EQ(per_theme[0], 17);
    EXPECT_EQ(per_theme[1], 15);
    EXPECT_EQ(per_theme[2], 14);
    EXPECT_EQ(per_theme[3], 9);
    EXPECT_EQ(per_theme[4], 8);
}

TEST(EnemyLineup, FirstFrameMatchesTheGoldenPicture) {
    fs::path dir = fs::temp_directory_path() / ("qv_enemy_lineup_" + std::to_string(::getpid()));
    fs::path shot = dir / "enemy_lineup.png";
    qvtest::ChildRun r =
        qvtest::run_headless_game(dir, "scene tools/EnemyLineup\nframes 1\nshot " + shot.string() + "\n", "--scale 2");
    ASSERT_EQ(r.status, 0) << r.out;
    fs::path golden = fs::path(QV_SOURCE_DIR) / "tests/tools/golden/enemy_lineup.png";
    if (std::getenv("QV_UPDATE_GOLDEN")) {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden picture written: " << golden;
    }
    eng::Image got = eng::Image::load_png_file(shot.string());
    eng::Image want = eng::Image::load_png_file(golden.string());
    ASSERT_FALSE(want.empty()) << "missing golden picture " << golden;
    ASSERT_EQ(got.size(), want.size());
    size_t differing = 0, count = size_t(got.width()) * size_t(got.height());
    for (size_t i = 0; i < count * 4; i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(got.data()[i + c]) - int(want.data()[i + c])));
        differing += worst > 8;
    }
    EXPECT_EQ(differing, 0u) << "capture differs from " << golden << "; kept at " << shot;
    if (differing == 0) fs::remove_all(dir);
}
