// The game executable: the desktop platform, a window, and the main loop. In a web page the
// browser calls one frame at a time (emscripten_set_main_loop): the same MainLoop::step, no sleeps.
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/os/LargePages.h"
#include "engine/render/Canvas.h"
#include "sdl/SdlPlatform.h"
#include "src/GameApp.h"
#include "src/services/PlayerFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/io/Json.h"
#include "engine/os/OS.h"
#include "engine/os/View.h"
#include "engine/ui/Control.h"
#include "engine/ui/Gui.h"
#endif

#ifdef __EMSCRIPTEN__
namespace {

// Everything the page's frames need. It lives as long as the page: the browser owns the loop.
struct WebGame {
    eng::SdlPlatform platform;
    std::unique_ptr<game::GameApp> app;
    eng::Canvas canvas;
    uint64_t last_usec = 0;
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

WebGame* the_game = nullptr;

}  // namespace

// The interface texts shown now, for the page's scripts (a browser test finds what to click):
// a JSON list of {text, x, y, w, h} in logical view pixels and {cx, cy}, the centre of the
// visible part in canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qv_web_texts() {
    static std::string text;
    eng::json::Value list = eng::json::Value::array();
    if (the_game && the_game->app) {
        eng::ViewMapping view = eng::ViewMapping::fit(the_game->platform.drawable_size());
        for (const eng::ShownText& t : eng::visible_text_controls(the_game->app->tree())) {
            eng::Rect2 r = t.visible_rect;
            eng::Vec2 c = view.logical_to_device(r.center());
            list.push_back({{"text", t.control->get_display_text()}, {"x", r.position.x}, {"y", r.position.y},
                            {"w", r.size.x}, {"h", r.size.y}, {"cx", c.x}, {"cy", c.y}});
        }
    }
    text = list.dump(-1, ' ', false, eng::json::Value::error_handler_t::replace);
    return text.c_str();
}

namespace {

void web_frame(void* arg) {
    auto& g = *static_cast<WebGame*>(arg);
    uint64_t now = g.platform.ticks_usec();
    double delta = g.last_usec ? double(now - g.last_usec) / 1e6 : 1.0 / 60.0;
    g.last_usec = now;
    if (delta > 0.25) delta = 0.25;
    bool go_on = g.app->loop().step(delta);
    ++g.frames;
    publish(g);
    if (!go_on) emscripten_cancel_main_loop();  // a page has no Quit; a closed loop just stops
}

}  // namespace
#endif

#ifndef __EMSCRIPTEN__
namespace {

// Told on standard error and, where there is a display to show it on, in a message box: a
// player who starts the game from a menu sees no terminal.
void tell_before_window(const std::string& text) {
    eng::log_error("%s", text.c_str());
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool no_display = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!no_display) eng::SdlPlatform::show_error_message("Quorvane", text);
}

}  // namespace
#endif

int main(int, char**) {
    eng::prefer_large_pages();
    // Each start draws its own floors, shop offers and rolls; tests and the headless runner keep
    // the generator's fixed seed.
    eng::seed_global_rng_from_entropy();
#ifdef __EMSCRIPTEN__
    // Each page has its own storage: no lock, only the start-up tidying of the player's files.
    static game::PlayerFolderClaim claim = game::claim_player_folder();
    static WebGame g;
    // A phone or tablet (the browser's primary pointer is a finger) plays with the touch controls.
    if (eng::SdlPlatform::has_coarse_primary_pointer()) eng::OS::get().set_feature("mobile", true);
    eng::PlatformConfig cfg;
    // The canvas fills the page; SDL follows the page's size from here on.
    cfg.window_width = EM_ASM_INT({ return Math.max(480, window.innerWidth | 0); });
    cfg.window_height = EM_ASM_INT({ return Math.max(270, window.innerHeight | 0); });
    if (!g.platform.open_window(cfg)) {
        eng::log_error("Quorvane could not open its window");
        return 1;
    }
    g.platform.renderer();  // installs the fonts before the first scene lays out its texts
    // The per-user folder was read back from the browser before main (web/userfiles.js).
    g.app = std::make_unique<game::GameApp>(g.platform);
    the_game = &g;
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
    // Before anything else reads or writes in the player's folder: a second copy of the game
    // on the same folder says so and leaves at once.
    game::PlayerFolderClaim claim = game::claim_player_folder();
    if (!claim.ok) {
        tell_before_window(claim.message);
        return 1;
    }
    eng::SdlPlatform platform;
    eng::PlatformConfig cfg;
    cfg.fit_display = true;
    if (!platform.open_window(cfg)) {
        eng::log_error("Quorvane could not open its window");
        return 1;
    }
    platform.renderer();  // installs the fonts before the first scene lays out its texts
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
