#include "engine/os/LargePages.h"

#include <cstdint>
#include <cstdlib>  // before the test below: it names the C library (__GLIBC__)

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/core/Log.h"
#define QV_LARGE_PAGES 1
#endif

namespace eng {

#ifdef QV_LARGE_PAGES
namespace {
constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kRoom = size_t(64) << 20;  // heap grown ahead at a time, and advised
char* round_up(char* p) {
    return reinterpret_cast<char*>((uintptr_t(p) + kLargePage - 1) & ~uintptr_t(kLargePage - 1));
}
char* round_down(char* p) {
    return reinterpret_cast<char*>(uintptr_t(p) & ~uintptr_t(kLargePage - 1));
}
}  // namespace
#endif

void prefer_large_pages() {
#ifdef QV_LARGE_PAGES
    static bool asked = false;
    if (asked) return;
    asked = true;
    // Large arrays stay in the heap, inside the advised room, instead of mappings of their own;
    // the heap grows by the room at a time and is not handed back piece by piece.
    mallopt(M_MMAP_THRESHOLD, int(kRoom / 2));
    mallopt(M_TOP_PAD, int(kRoom));
    mallopt(M_TRIM_THRESHOLD, int(kRoom * 2));
    char* const before = static_cast<char*>(sbrk(0));
    // Grows the heap now, by the room (held in a volatile so that the compiler keeps the pair).
    void* volatile probe = std::malloc(kLargePage);
    char* const after = static_cast<char*>(sbrk(0));
    std::free(probe);
    if (before == reinterpret_cast<char*>(-1) || after <= before) return;  // the heap did not grow here
    char* const from = round_up(before);
    char* const to = round_down(after);
    // Only advice: where large pages are not to be had, the heap is served in small ones.
    if (to > from && madvise(from, size_t(to - from), MADV_HUGEPAGE) != 0)
        log_info("Large pages were not granted; the heap keeps small pages");
#endif
}

}  // namespace eng
