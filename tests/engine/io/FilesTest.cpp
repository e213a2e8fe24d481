/*
 * Runs the file helpers against a real folder on disk. Each test owns a fresh TempDir, so listing
 * it shows exactly what the calls under test left behind, stray temporary files included. Failures
 * come in two ways: a hook that makes one chosen write step report an error, and real obstacles
 * such as a missing parent folder. The hook and the log outlive a single test, so the fixture
 * resets them around each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/TempDir.h"
#include "engine/io/UserDir.h"

using namespace eng;

namespace {

struct FilesTest : ::testing::Test {
    TempDir dir{"files"};
    void SetUp() override {
        set_log_echo(false);
        log_clear();
    }
    void TearDown() override {
        // The hook outlives the test object. An ASSERT that returns early from a test body would
        // otherwise leave it in place and make later writes fail.
        set_write_failure_hook(nullptr);
        set_log_echo(true);
    }
};

// Uses EXPECT_TRUE because a fatal ASSERT cannot stand in a function that returns a value. A
// failed read marks the test as failed and the caller goes on with whatever s holds.
std::string contents(const std::string& path) {
    std::string s;
    EXPECT_TRUE(read_file(path, s));
    return s;
}

}  // namespace

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    std::string p = dir.file("slot_1.json");
    ASSERT_TRUE(write_file_atomic(p, "first"));
    ASSERT_TRUE(write_file_atomic(p, "second"));
    EXPECT_EQ(contents(p), "second");
    EXPECT_EQ(list_dir(dir.path.string()), std::vector<std::string>{"slot_1.json"});
}

// Whichever step fails, the file that was there keeps its contents, no temporary file is left
// behind, the caller hears of it and one log line names the path and the error.
TEST_F(FilesTest, FailedWriteAtAnyStepKeepsTheOldFile) {
    for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        std::string p = dir.file("settings.cfg");
        // The old contents have to be written with no step failing, so the hook goes in only after
        // this setup write.
        set_write_failure_hook(nullptr);
        ASSERT_TRUE(write_file_atomic(p, "old contents"));
        // Cleared after the setup write, so the count of one line below belongs to the failing
        // write alone.
        log_clear();
        // Text returned for a step fails that step with that text as the error. In the Rename
        // round the other three steps get no error.
        set_write_failure_hook([step](WriteStep s, const std::string&) {
            return s == step ? std::string("disk full") : std::string();
        });
        std::string error;
        EXPECT_FALSE(write_file_atomic(p, "new contents", &error));
        EXPECT_EQ(error, "disk full");
        set_write_failure_hook(nullptr);
        EXPECT_EQ(contents(p), "old contents");
        EXPECT_EQ(list_dir(dir.path.string()), std::vector<std::string>{"settings.cfg"});
        // Fatal, because the next lines index element 0, which an empty log does not have.
        ASSERT_EQ(log_lines().size(), 1u);
        EXPECT_NE(log_lines()[0].text.find(p), std::string::npos);
        EXPECT_NE(log_lines()[0].text.find("disk full"), std::string::npos);
    }
}

TEST_F(FilesTest, RealFailuresAreReportedWithoutDamage) {
    // A missing folder: nothing is created anywhere.
    std::string error;
    EXPECT_FALSE(write_file_atomic(dir.file("absent/slot.json"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(dir_exists(dir.file("absent")));
    // A folder in the way of the target is not replaced.
    ASSERT_TRUE(make_dirs(dir.file("taken/inner")));
    EXPECT_FALSE(write_file_atomic(dir.file("taken"), "x"));
    // Looking at the inner folder shows that the tree below the target survived, not just that its
    // name still exists.
    EXPECT_TRUE(dir_exists(dir.file("taken/inner")));
}

TEST_F(FilesTest, ReadRemoveMakeAndList) {
    std::string out = "unchanged";
    std::string error;
    EXPECT_FALSE(read_file(dir.file("missing"), out, &error));
    // A failed read must leave the caller's string as it was.
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(read_file(dir.path.string(), out));  // a folder is not a file

    ASSERT_TRUE(make_dirs(dir.file("a/b/c")));
    EXPECT_TRUE(make_dirs(dir.file("a/b/c")));  // already there is fine
    // The length 7 keeps the zero byte and what follows it. Without it the string would end at the
    // zero and hold only "bin".
    ASSERT_TRUE(write_file_atomic(dir.file("a/z.txt"), std::string("bin\0ary", 7)));
    EXPECT_EQ(contents(dir.file("a/z.txt")), std::string("bin\0ary", 7));
    // The listing gives bare names, folders among them, and does not descend: c, which lies inside
    // b, is absent.
    EXPECT_EQ(list_dir(dir.file("a")), (std::vector<std::string>{"b", "z.txt"}));
    EXPECT_TRUE(list_dir(dir.file("nowhere")).empty());

    EXPECT_TRUE(remove_file(dir.file("a/z.txt")));
    EXPECT_FALSE(file_exists(dir.file("a/z.txt")));
    EXPECT_FALSE(remove_file(dir.file("a/z.txt")));
}

TEST_F(FilesTest, UserDataFolderCanBeRedirected) {
    // Taken before the redirect, so the later checks can tell that the default folder came back.
    std::string before = user_data_dir();
    set_user_data_dir(dir.path.string());
    EXPECT_EQ(user_data_dir(), dir.path.string());
    EXPECT_EQ(user_path("quorvane_settings.cfg"), dir.file("quorvane_settings.cfg"));
    set_user_data_dir("");
    EXPECT_EQ(user_data_dir(), before);
    EXPECT_NE(before.find("quorvane"), std::string::npos);
}

// A kept copy is never replaced: each damaged file goes to the next free name.
TEST_F(FilesTest, UnreadableFilesAreSetAsideUnderTheNextFreeName) {
    std::string p = dir.file("quorvane_settings.cfg");
    // The first free name has no number. In the second round .bad is taken, so the file goes to
    // .bad.2. Each file's contents repeat its expected suffix, so the checks after the loop would
    // show an overwritten copy.
    for (const char* want : {".bad", ".bad.2", ".bad.3"}) {
        ASSERT_TRUE(write_file_atomic(p, std::string("damage ") + want));
        EXPECT_EQ(set_aside_file(p), p + want);
        EXPECT_FALSE(file_exists(p));
    }
    EXPECT_EQ(contents(p + ".bad"), "damage .bad");
    EXPECT_EQ(contents(p + ".bad.2"), "damage .bad.2");
    EXPECT_EQ(contents(p + ".bad.3"), "damage .bad.3");
    EXPECT_EQ(set_aside_file(p), "");  // nothing there any more
    // Any entry takes a name, a folder included.
    ASSERT_TRUE(make_dirs(p + ".bad.4"));
    EXPECT_EQ(free_aside_path(p), p + ".bad.5");
}

TEST_F(FilesTest, AFolderInAFilesPlaceIsLeftAloneAndNamedAsSuch) {
    struct Case {
        bool folder;
        const char* reason;
    };
    // Both cases give back no new name, so the logged reason is what tells a folder from an absent
    // path.
    for (const Case& c : {Case{true, "it is not a plain file"}, Case{false, "no such file"}}) {
        const std::string p = dir.file(c.folder ? "quorvane_controls.cfg" : "absent.cfg");
        if (c.folder) {
            ASSERT_TRUE(make_dirs(p + "/inside"));
        }
        log_clear();
        EXPECT_EQ(set_aside_file(p), "");
        ASSERT_FALSE(log_lines().empty());
        EXPECT_NE(log_lines().back().text.find(c.reason), std::string::npos) << log_lines().back().text;
        // c.folder doubles as the expected value: the existing folder keeps its contents, and
        // nothing is created for the absent path.
        EXPECT_EQ(dir_exists(p + "/inside"), c.folder);
        EXPECT_FALSE(dir_exists(p + ".bad"));
    }
}
