// A save cut short by a crash leaves a whole slot file: a child process saves in a loop and is
// killed at random moments; after each kill the slot must read as one complete record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SaveTestSupport.h"

using game::SavedData;

namespace {
class SaveCrashSafety : public qvtest::SaveTest {};
}  // namespace

TEST_F(SaveCrashSafety, KilledWhileSavingLeavesTheOldOrTheNewRecord) {
    sd().start_new_slot(0);
    // Bulk, so a write takes long enough to be cut in the middle.
    for (int i = 0; i < 80; ++i)
        sd().add_run_log("A line of the run log that makes the file longer " + std::to_string(i));
    sd().save_current_slot();

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delay_us(200, 6000);
    int last_gold = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int round = 0; round < 25 && std::chrono::steady_clock::now() < deadline; ++round) {
        SCOPED_TRACE(round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each record is consistent in itself: gold, kills and the log length agree.
            SavedData& s = SavedData::get();
            for (int i = 0; i < 20000; ++i) {
                s.gold += 1;
                s.run_kills = s.gold;
                s.save_current_slot();
            }
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        nlohmann::json j = slot_json(0);
        ASSERT_TRUE(j.is_object()) << "slot file is not one whole record";
        ASSERT_TRUE(j["gold"].is_number_integer());
        const int gold = j["gold"].get<int>();
        EXPECT_EQ(j["run_kills"], gold);
        EXPECT_EQ(j["run_log"].size(), 80u);
        EXPECT_GE(gold, last_gold);  // never an older record than one already seen

        ASSERT_TRUE(sd().load_slot(0));  // and the game reads it back
        EXPECT_EQ(sd().gold, gold);
        last_gold = gold;
    }
}
