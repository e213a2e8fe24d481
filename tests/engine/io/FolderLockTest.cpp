/*
 * Checks that a folder has one lock holder at a time, within a process and across two. acquire
 * answers with a lock object or null, plus an Outcome that separates a folder in use from one that
 * cannot be locked. Destroying the object or ending its process frees the folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Files.h"
#include "engine/io/FolderLock.h"
#include "engine/io/TempDir.h"

using eng::FolderLock;
using Outcome = FolderLock::Outcome;

namespace {

std::unique_ptr<FolderLock> take(const std::string& dir, Outcome& outcome) {
    std::string why;
    return FolderLock::acquire(dir, "game.lock", outcome, why);
}

}  // namespace

TEST(FolderLock, OneHolderAtATimeAndABusyTryTouchesNothing) {
    TempDir dir("lock");
    // Starts as a value the test does not expect, so the check below shows that acquire really set
    // it.
    Outcome outcome = Outcome::Unavailable;
    auto held = take(dir.path.string(), outcome);
    ASSERT_TRUE(held);
    EXPECT_EQ(outcome, Outcome::Held);
    // Comparing stamps from before and after the refused try shows that it did not alter the
    // holder's file.
    const eng::FileStamp before = eng::file_stamp(held->path());

    std::string why;
    EXPECT_EQ(FolderLock::acquire(dir.path.string(), "game.lock", outcome, why), nullptr);
    EXPECT_EQ(outcome, Outcome::Busy);
    EXPECT_NE(why.find("another process"), std::string::npos) << why;
    EXPECT_EQ(eng::file_stamp(held->path()), before);

    held.reset();  // released: the next start takes it
    EXPECT_TRUE(take(dir.path.string(), outcome));
    EXPECT_EQ(outcome, Outcome::Held);
}

// The lock goes with its process, however it ends: a killed game never locks the folder out.
TEST(FolderLock, AnotherProcessSeesItBusyUntilTheHolderIsKilled) {
    TempDir dir("lock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    // The child must never leave this branch: running on would carry it into the parent's checks
    // and then into the TempDir destructor, which deletes the folder.
    if (holder == 0) {
        Outcome outcome;
        auto lock = take(dir.path.string(), outcome);
        char c = lock ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        for (;;) ::pause();
    }
    char c = 0;
    // Blocks until the child has made its try, so the parent cannot get to the lock first.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    Outcome outcome = Outcome::Held;
    EXPECT_FALSE(take(dir.path.string(), outcome));
    EXPECT_EQ(outcome, Outcome::Busy);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // waitpid has returned, so the holder is really gone; kill alone only sends the signal.
    EXPECT_TRUE(take(dir.path.string(), outcome));
    EXPECT_EQ(outcome, Outcome::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FolderLock, AFolderThatCannotHoldALockIsUnavailableNotBusy) {
    TempDir dir("lock");
    Outcome outcome = Outcome::Held;
    std::string why;
    EXPECT_FALSE(FolderLock::acquire(dir.file("absent"), "game.lock", outcome, why));
    EXPECT_EQ(outcome, Outcome::Unavailable);
    EXPECT_EQ(why, "the folder is missing");
}
