#pragma once
// Process-wide settings the game makes once at start.

namespace eng {

// A write past the process's file-size limit (ulimit -f) then fails with an error, as a full
// disk does, instead of ending the process with SIGXFSZ. Nothing where there is no such signal.
void ignore_file_size_signal();

}  // namespace eng
