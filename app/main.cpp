// The game executable: the desktop platform, a window, and the main loop.
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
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
    eng::Canvas canvas;
    app.loop().set_draw_hook([&] {
        if (eng::Renderer* r = platform.renderer())
            canvas.render(app.tree(), *r);
        else
            platform.present_clear(canvas.background);
    });
    app.loop().run();
    return 0;
}
