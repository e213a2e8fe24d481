// The game executable: the desktop platform, a window, and the main loop. In a web page the
// browser calls one frame at a time (emscripten_set_main_loop): the same MainLoop::step, no sleeps.
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "sdl/SdlPlatform.h"
#include "src/GameApp.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string>
#endif

#ifdef __EMSCRIPTEN__
namespace {

// Everything the page's frames need. It lives as long as the page: the browser owns the loop.
struct WebGame {
    eng::SdlPlatform platform;
    std::unique_ptr<game::GameApp> app;
    eng::Canvas canvas;
    uint64_t last_msec = 0;
    uint64_t frames = 0;
    std::string scene;
};

// The page can read what runs (Module.qvGame): the current scene's name and the frames shown.
void publish(WebGame& g) {
    eng::Node* scene = g.app->tree().current_scene();
    std::string name = scene ? scene->get_name() : std::string();
    if (name != g.scene) {
        g.scene = name;
        eng::log_info("[Web] scene %s", name.c_str());
    }
    EM_ASM(
        {
            var game = Module['qvGame'] = Module['qvGame'] || {};
            if (!game.frames) game.firstFrameMs = performance.now();  // since the page was opened
            game.frames = $0;
            game.scene = UTF8ToString($1);
        },
        double(g.frames), g.scene.c_str());
}

void web_frame(void* arg) {
    auto& g = *static_cast<WebGame*>(arg);
    uint64_t now = g.platform.ticks_msec();
    double delta = g.last_msec ? double(now - g.last_msec) / 1000.0 : 1.0 / 60.0;
    g.last_msec = now;
    if (delta > 0.25) delta = 0.25;
    bool go_on = g.app->loop().step(delta);
    ++g.frames;
    publish(g);
    if (!go_on) emscripten_cancel_main_loop();  // a page has no Quit; a closed loop just stops
}

}  // namespace
#endif

int main(int, char**) {
#ifdef __EMSCRIPTEN__
    static WebGame g;
    eng::PlatformConfig cfg;
    // The canvas fills the page; SDL follows the page's size from here on.
    cfg.window_width = EM_ASM_INT({ return Math.max(480, window.innerWidth | 0); });
    cfg.window_height = EM_ASM_INT({ return Math.max(270, window.innerHeight | 0); });
    if (!g.platform.open_window(cfg)) {
        eng::log_error("Quorvane could not open its window");
        return 1;
    }
    // The per-user folder was read back from the browser before main (web/userfiles.js).
    g.app = std::make_unique<game::GameApp>(g.platform);
    g.app->start();
    g.app->loop().set_draw_hook([] {
        if (eng::Renderer* r = g.platform.renderer())
            g.canvas.render(g.app->tree(), *r);
        else
            g.platform.present_clear(g.canvas.background);
    });
    emscripten_set_main_loop_arg(web_frame, &g, 0, 1);
    return 0;
#else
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
#endif
}
