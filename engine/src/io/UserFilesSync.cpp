#include "engine/io/Files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Log.h"

// The page's script (web/userfiles.js) reports a store that failed through this.
extern "C" EMSCRIPTEN_KEEPALIVE void qv_user_files_report(const char* text) {
    eng::log_error("[UserFiles] %s", text ? text : "");
}
#endif

namespace eng {

void user_files_changed(const std::string& path) {
#ifdef __EMSCRIPTEN__
    // Only the browser-backed folder is stored; a folder set elsewhere (tests) stays in memory.
    if (path.rfind("/userdata/", 0) != 0) return;
    EM_ASM({
        if (Module['qvUserFiles']) Module['qvUserFiles'].changed();
    });
#else
    (void)path;
#endif
}

}  // namespace eng
