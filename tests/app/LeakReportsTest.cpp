// The dev build's leak checker: leaks inside system libraries are left out by the suppressions
// built into every executable, so a run needs no LSAN_OPTIONS; a leak of our own still fails it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/ChildProcess.h"

namespace {

// Runs `body` with LSAN_OPTIONS unset, as a player's or a developer's shell has it.
template <class F>
void without_leak_options(F body) {
    const char* was = std::getenv("LSAN_OPTIONS");
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    ::unsetenv("LSAN_OPTIONS");
    body();
    if (saved) ::setenv("LSAN_OPTIONS", saved->c_str(), 1);
}

}  // namespace

#ifdef QV_LEAK_PROBE_EXE

TEST(LeakReports, OurOwnLeakStillFailsTheRun) {
    without_leak_options([] {
        const qvtest::ChildRun r = qvtest::run_child(QV_LEAK_PROBE_EXE);
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("LeakSanitizer: detected memory leaks"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("256 byte(s) leaked in 1 allocation(s)"), std::string::npos) << r.out;
    });
}

TEST(LeakReports, TheRunnerExitsCleanlyWithoutLeakOptions) {
    // A run that loads the fonts, draws, starts a floor and quits: the libraries it uses keep
    // what they keep, and the run still ends with status 0 and no report.
    without_leak_options([] {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("qv_leak_reports_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const qvtest::ChildRun r = qvtest::run_headless_game(
            dir, "frames 5\nclick-text Start\nclick-text Slot 1   New Run\nclick-text Start\nframes 60\nshot " +
                     (dir / "run.png").string() + "\nquit\n");
        fs::remove_all(dir);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("LeakSanitizer"), std::string::npos) << r.out;
    });
}

#endif
