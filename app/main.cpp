// The game executable: the desktop platform, a window, and the main loop.
#include "engine/core/Log.h"
#include "sdl/SdlPlatform.h"
#include "src/GameApp.h"

int main(int, char**) {
    eng::SdlPlatform platform;
    eng::PlatformConfig cfg;
    if (!platform.open_window(cfg)) {
        eng::log_error("Quorvane could not open its window");
        return 1;
    }
    game::GameApp app(platform);
    app.start();
    app.loop().set_draw_hook([&] { platform.present_clear(eng::Color(0.06f, 0.05f, 0.08f)); });
    app.loop().run();
    return 0;
}
