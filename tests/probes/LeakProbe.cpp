// A program of the dev build that loses one block of its own: its run must end with a leak report
// and a failing status, whatever suppressions the build carries for the system libraries.
#include <cstdio>

namespace {
int* volatile kept = nullptr;
}

int main() {
    kept = new int[64];
    kept[0] = 1;
    kept = nullptr;  // the only pointer to the block is gone
    std::puts("leak probe: one block lost");
    return 0;
}
