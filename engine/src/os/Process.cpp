/*
 * Lets a write past the file-size limit fail with an error instead of ending the process.
 */
#include "engine/os/Process.h"

#include <csignal>

namespace eng {

void ignore_file_size_signal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace eng
