#include "sdl/LibraryPins.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_LEAK_REPORTS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_LEAK_REPORTS 1
#endif

#if defined(QV_LEAK_REPORTS) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace eng {

void pin_loaded_libraries_for_leak_reports() {
#if defined(QV_LEAK_REPORTS) && defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The program itself and the kernel's vdso have no file name to open.
            if (!info->dlpi_name || !info->dlpi_name[0]) return 0;
            // Already loaded, so this only marks the library as never unloaded; the handle's
            // extra reference is never dropped on purpose.
            (void)dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace eng
