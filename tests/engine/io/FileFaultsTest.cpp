// The atomic writer under real faults: what a failed write says, a file-size limit, temporary
// names of their own, stale temporary files, kept copies and bounded reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/TempDir.h"
#include "engine/os/Process.h"

using namespace eng;

namespace {

struct FileFaults : ::testing::Test {
    TempDir dir{"faults"};
    void SetUp() override {
        set_log_echo(false);
        log_clear();
    }
    void TearDown() override {
        set_write_failure_hook(nullptr);
        set_log_echo(true);
    }
    std::string contents(const std::string& path) {
        std::string s;
        EXPECT_TRUE(read_file(path, s)) << path;
        return s;
    }
    std::vector<std::string> entries() { return list_dir(dir.path.string()); }
};

// How a forked child ended: its exit code, or the signal that ended it.
struct ChildEnd {
    int code = -1;
    int signal = 0;
};

template <class Body>
ChildEnd in_child(Body body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    ChildEnd end;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return end;
    if (WIFEXITED(status)) end.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

}  // namespace

TEST_F(FileFaults, AFailedWriteNamesItsReasonAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        const char* target;
        const char* reason;
    };
    const Case cases[] = {
        {"a plain file where the folder should be", "saves/slot_1.json", "not a folder"},
        {"a folder where the file should be", "slot_1.json", "is a folder"},
        {"no folder at all", "absent/slot_1.json", "the folder is missing"},
    };
    ASSERT_TRUE(write_file_atomic(dir.file("saves"), "a plain file"));
    ASSERT_TRUE(make_dirs(dir.file("slot_1.json/inner")));
    const auto before = entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_clear();
        std::string error;
        EXPECT_FALSE(write_file_atomic(dir.file(c.target), "{}", &error));
        EXPECT_EQ(error, c.reason);
        EXPECT_TRUE(log_contains("Could not write " + dir.file(c.target) + ": " + c.reason));
        EXPECT_EQ(entries(), before);
    }
    EXPECT_EQ(contents(dir.file("saves")), "a plain file");
    EXPECT_TRUE(dir_exists(dir.file("slot_1.json/inner")));
}

// A folder the game may not write to. Root may write anywhere, so the write runs in a child
// that gives up root first.
TEST_F(FileFaults, AFolderWithoutWritePermissionIsNamedAsSuch) {
    ASSERT_TRUE(write_file_atomic(dir.file("slot_1.json"), "old"));
    ASSERT_EQ(::chmod(dir.path.c_str(), 0555), 0);
    ChildEnd end = in_child([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        std::string error;
        if (write_file_atomic(dir.file("slot_1.json"), "new", &error)) return 1;
        return error == "permission denied" ? 0 : 2;
    });
    ::chmod(dir.path.c_str(), 0755);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(contents(dir.file("slot_1.json")), "old");
}

TEST_F(FileFaults, ReasonsAreShortWordsForEachCause) {
    struct Case {
        int err;
        const char* text;
    };
    const Case cases[] = {
        {EACCES, "permission denied"},
        {EPERM, "permission denied"},
        {EROFS, "the storage is read-only"},
        {ENOSPC, "no space left"},
        {EDQUOT, "no space left"},
        {ENOTDIR, "not a folder"},
        {EISDIR, "is a folder"},
        {EFBIG, "file too large"},
        {ENOENT, "the folder is missing"},
        {EIO, "input/output error"},
        {E2BIG, "argument list too long"},  // others: the system's text, lower case
    };
    for (const Case& c : cases) EXPECT_EQ(write_error_text(c.err), c.text) << c.err;
}

// Under `ulimit -f` a write past the limit raises SIGXFSZ, which ends the process unless it is
// ignored; ignored, the write fails like a full disk and the old file stays.
TEST_F(FileFaults, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProcess) {
    struct Case {
        bool ignored;
        int code;
        int signal;
    };
    const std::string path = dir.file("slot_1.json");
    for (const Case& c : {Case{true, 0, 0}, Case{false, -1, SIGXFSZ}}) {
        SCOPED_TRACE(c.ignored);
        ASSERT_TRUE(write_file_atomic(path, "old"));
        ChildEnd end = in_child([&] {
            // The signal's handling is inherited: set it either way, whatever ran before.
            if (c.ignored)
                ignore_file_size_signal();
            else
                ::signal(SIGXFSZ, SIG_DFL);
            struct rlimit limit = {4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
            std::string error;
            if (write_file_atomic(path, std::string(64 * 1024, 'x'), &error)) return 1;
            return error == "file too large" ? 0 : 2;
        });
        EXPECT_EQ(end.code, c.code);
        EXPECT_EQ(end.signal, c.signal);
        EXPECT_EQ(contents(path), "old");
        // A process ended mid-write leaves its temporary file; the next start removes it.
        EXPECT_EQ(remove_stale_temporaries(dir.path.string(), {"slot_1.json"}), c.ignored ? 0 : 1);
        EXPECT_EQ(entries(), std::vector<std::string>{"slot_1.json"});
    }
}

TEST_F(FileFaults, EachWriteHasATemporaryNameOfItsOwn) {
    const std::string path = dir.file("slot_1.json");
    std::vector<std::string> seen;
    set_write_failure_hook([&](WriteStep step, const std::string&) {
        if (step == WriteStep::Rename)
            for (const std::string& e : entries())
                if (e != "slot_1.json") seen.push_back(e);
        return std::string();
    });
    ASSERT_TRUE(write_file_atomic(path, "one"));
    ASSERT_TRUE(write_file_atomic(path, "two"));
    set_write_failure_hook(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]);
    for (const std::string& e : seen) {
        EXPECT_EQ(e.rfind(".slot_1.json.tmp.", 0), 0u) << e;
        EXPECT_TRUE(is_temporary_name_of(e, "slot_1.json")) << e;
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"slot_1.json"});
}

// Two processes writing one file at once: no write fails and the file is always one whole
// write (with one shared temporary name they renamed each other's files away).
TEST_F(FileFaults, TwoWritersOfOneFileNeverSpoilEachOther) {
    const std::string path = dir.file("quorvane_controls.cfg");
    const std::string a(20000, 'a'), b(20000, 'b');
    auto writer = [&](const std::string& text) {
        return [&, text] {
            set_log_echo(false);
            for (int i = 0; i < 200; ++i)
                if (!write_file_atomic(path, text)) return 1;
            return 0;
        };
    };
    pid_t first = ::fork();
    if (first == 0) ::_exit(writer(a)());
    ChildEnd second = in_child(writer(b));
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(second.code, 0);
    const std::string last = contents(path);
    EXPECT_TRUE(last == a || last == b);
    EXPECT_EQ(entries(), std::vector<std::string>{"quorvane_controls.cfg"});
}

TEST_F(FileFaults, OnlyOurOwnStaleTemporaryFilesAreRemoved) {
    struct Case {
        const char* name;
        bool removed;
    };
    const Case files[] = {
        {".slot_1.json.tmp", true},          // what older builds made
        {".slot_1.json.tmp.Ab3dE9", true},   // what the writer makes now
        {".quorvane_controls.cfg.tmp.QWERTY", true},
        {".slot_1.json.tmp.Ab3dE", false},   // one letter short
        {".slot_1.json.tmp.Ab3dE9x", false},
        {".slot_1.json.tmp.Ab-dE9", false},
        {"slot_1.json.tmp.Ab3dE9", false},   // not hidden
        {".slot_6.json.tmp.Ab3dE9", false},  // not a file we write
        {".slot_1.json.bad", false},
        {"slot_1.json", false},
    };
    for (const Case& c : files) ASSERT_TRUE(write_file_atomic(dir.file(c.name), "x")) << c.name;
    ASSERT_TRUE(make_dirs(dir.file(".slot_2.json.tmp.FOLDER")));  // folders and links stay
    ASSERT_EQ(::symlink("slot_1.json", dir.file(".slot_3.json.tmp.LINKED").c_str()), 0);
    EXPECT_EQ(remove_stale_temporaries(dir.path.string(),
                                       {"slot_1.json", "slot_2.json", "slot_3.json", "quorvane_controls.cfg"}),
              3);
    for (const Case& c : files) EXPECT_EQ(file_exists(dir.file(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(dir_exists(dir.file(".slot_2.json.tmp.FOLDER")));
    EXPECT_TRUE(log_contains("Removed the stale temporary file " + dir.file(".slot_1.json.tmp")));
}

TEST_F(FileFaults, KeptCopiesNeverReplaceEachOtherAndTheFileStays) {
    const std::string path = dir.file("slot_1.json");
    ASSERT_TRUE(write_file_atomic(path, "current"));
    EXPECT_EQ(keep_aside_copy(path, "first original"), path + ".bad");
    EXPECT_EQ(keep_aside_copy(path, "first original"), path + ".bad");  // the same original: one copy
    EXPECT_EQ(keep_aside_copy(path, "second original"), path + ".bad.2");
    EXPECT_EQ(contents(path), "current");
    EXPECT_EQ(contents(path + ".bad"), "first original");
    EXPECT_EQ(contents(path + ".bad.2"), "second original");

    set_write_failure_hook([](WriteStep step, const std::string&) {
        return step == WriteStep::Sync ? std::string("no space left") : std::string();
    });
    std::string error;
    EXPECT_EQ(keep_aside_copy(path, "third original", &error), "");
    EXPECT_EQ(error, "no space left");
    set_write_failure_hook(nullptr);
    EXPECT_EQ(entries(), (std::vector<std::string>{"slot_1.json", "slot_1.json.bad", "slot_1.json.bad.2"}));
}

TEST_F(FileFaults, ReadsAreBoundedAndOfPlainFilesOnly) {
    ASSERT_TRUE(write_file_atomic(dir.file("ten"), "0123456789"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    struct Case {
        const char* name;
        size_t limit;
        const char* error;  // null: read
    };
    const Case cases[] = {
        {"ten", 10, nullptr},
        {"ten", 9, "too large (10 bytes, at most 9)"},
        {"pipe", 100, "not a plain file"},  // refused at once, never waited on
        {".", 100, "is a folder"},
        {"absent", 100, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.limit));
        std::string out = "unchanged", error;
        EXPECT_EQ(read_file(dir.file(c.name), out, &error, c.limit), c.error == nullptr);
        EXPECT_EQ(c.error ? error : out, c.error ? c.error : "0123456789");
        if (c.error) {
            EXPECT_EQ(out, "unchanged");
        }
    }
}

// The unique temporary file starts private; what lands is the usual 0644 (under the usual mask),
// or the permissions the player gave the file it replaces.
TEST_F(FileFaults, WrittenFilesKeepTheirUsualOrTheirOwnPermissions) {
    auto mode_of = [](const std::string& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    const std::string path = dir.file("slot_1.json");
    ASSERT_TRUE(write_file_atomic(path, "one"));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(mode_of(path), (0644 & ~mask) | 0600);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(write_file_atomic(path, "two"));
    EXPECT_EQ(mode_of(path), 0640u);
}
