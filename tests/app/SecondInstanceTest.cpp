// Two copies of the game on one player folder would overwrite each other's saves: the second
// says so and leaves before it touches any file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/TempDir.h"
#include "engine/io/UserDir.h"
#include "src/services/PlayerFiles.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, eng::FileStamp> stamps(const fs::path& dir) {
    std::map<std::string, eng::FileStamp> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) out[e.path().string()] = eng::file_stamp(e.path());
    return out;
}

}  // namespace

TEST(SecondInstance, LeavesAtOnceWithAClearMessageAndTouchesNothing) {
    TempDir home("second_instance");
    const std::string folder = home.file("quorvane");
    const std::string previous = eng::user_data_dir();
    eng::set_user_data_dir(folder);
    eng::set_log_echo(false);
    // The first copy: it holds the folder, and left a save, a controls file and a stale write.
    game::PlayerFolderClaim first = game::claim_player_folder();
    ASSERT_TRUE(first.ok);
    ASSERT_TRUE(eng::make_dirs(folder + "/quorvane_saves"));
    ASSERT_TRUE(eng::write_file_atomic(folder + "/quorvane_saves/slot_1.json", "{\"version\": 6}\n"));
    ASSERT_TRUE(eng::write_file_atomic(folder + "/quorvane_controls.cfg", "[bindings]\n"));
    ASSERT_TRUE(eng::write_file_atomic(folder + "/quorvane_saves/.slot_2.json.tmp.AbCdEf", "{"));
    const auto before = stamps(folder);

    qvtest::ChildRun second = qvtest::run_child("env XDG_DATA_HOME=" + home.path.string() +
                                                " SDL_VIDEODRIVER=offscreen " + QV_GAME_EXE);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.out.find("Quorvane is already running with the player folder " + folder), std::string::npos)
        << second.out;
    EXPECT_EQ(stamps(folder), before);  // the other copy's write in progress included

    eng::set_user_data_dir(previous);
    eng::set_log_echo(true);
}
