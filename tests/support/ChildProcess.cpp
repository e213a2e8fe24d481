/*
 * Runs a shell line through a pipe, gathers its output and turns the wait status into a ChildRun;
 * the headless game goes the same way once its script is on disk.
 */
#include "support/ChildProcess.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace qvtest {

ChildRun run_child(const std::string& command, ChildErrors errors) {
    const std::string line = command + (errors == ChildErrors::Capture ? " 2>&1" : " 2>/dev/null");
    ChildRun r;
    FILE* p = popen(line.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // The output is read to its end first, as a child blocked on a full pipe would never exit.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

ChildRun run_headless_game(const std::filesystem::path& dir, const std::string& script,
                           const std::string& extra_args, ChildErrors errors) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "script.txt";
    // The temporary stream closes with this statement, so the script is complete before the child
    // starts.
    std::ofstream(file) << script;
    std::string command = std::string(QV_HEADLESS_EXE) + " --data-dir " + (dir / "data").string() +
                          " --script " + file.string();
    if (!extra_args.empty()) command += " " + extra_args;
    return run_child(command, errors);
}

}  // namespace qvtest
