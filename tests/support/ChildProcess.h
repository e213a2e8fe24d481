// Running another program of the build from a test: a content tool, or the real game on the
// headless runner, with its exit status and everything it printed.
#pragma once

#include <filesystem>
#include <string>

namespace qvtest {

struct ChildRun {
    int status = -1;  // the exit status, -1 when the program did not exit normally
    std::string out;  // standard output, and standard error unless asked to drop it
};

enum class ChildErrors { Capture, Drop };

// Runs a shell command line and waits for it.
ChildRun run_child(const std::string& command, ChildErrors errors = ChildErrors::Capture);

// The headless game on `script`, written to dir/script.txt, with dir/data as its per-user folder;
// `extra_args` go on the command line after the script.
ChildRun run_headless_game(const std::filesystem::path& dir, const std::string& script,
                           const std::string& extra_args = "", ChildErrors errors = ChildErrors::Capture);

}  // namespace qvtest
