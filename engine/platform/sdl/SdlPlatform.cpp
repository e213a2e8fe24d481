#include "sdl/SdlPlatform.h"

#include <SDL.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

namespace eng {

struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_AudioDeviceID audio = 0;
    AudioCallback audio_cb;
    WindowMode mode = WindowMode::Windowed;
    bool video_ready = false;
};

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}

SdlPlatform::~SdlPlatform() {
    close_audio();
    close_window();
    SDL_Quit();
}

bool SdlPlatform::open_window(const PlatformConfig& cfg) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log_error("Could not start video: %s", SDL_GetError());
        return false;
    }
    impl_->video_ready = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (cfg.resizable ? SDL_WINDOW_RESIZABLE : 0);
    impl_->window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     cfg.window_width, cfg.window_height, flags);
    if (!impl_->window) {
        log_error("Could not open a window: %s", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // Without a display: the software renderer (no vsync, no GPU driver, the same pixels every run).
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) {
        log_error("Could not create a renderer: %s", SDL_GetError());
        return false;
    }
    return true;
}

void SdlPlatform::close_window() {
    canvas_renderer_.reset();  // its textures belong to the SDL renderer
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->renderer = nullptr;
    impl_->window = nullptr;
}

void* SdlPlatform::native_renderer() const { return impl_->renderer; }
void* SdlPlatform::native_window() const { return impl_->window; }

void SdlPlatform::present_clear(Color c) {
    if (!impl_->renderer) return;
    SDL_SetRenderDrawColor(impl_->renderer, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderPresent(impl_->renderer);
}

bool SdlPlatform::poll_events(std::vector<InputEvent>& out) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                InputEvent ev = InputEvent::key(static_cast<Key>(e.key.keysym.scancode), e.type == SDL_KEYDOWN,
                                                e.key.repeat != 0);
                ev.logical_key = e.key.keysym.sym;
                out.push_back(ev);
                break;
            }
            default: break;
        }
    }
    return open;
}

Vec2i SdlPlatform::drawable_size() const {
    int w = 0, h = 0;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {w, h};
}

void SdlPlatform::set_window_mode(WindowMode m) {
    impl_->mode = m;
    if (impl_->window)
        SDL_SetWindowFullscreen(impl_->window, m == WindowMode::Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

WindowMode SdlPlatform::window_mode() const { return impl_->mode; }

void SdlPlatform::set_cursor_visible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool SdlPlatform::open_audio(int sample_rate, AudioCallback cb) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_warning("No audio device (%s): the game runs silent", SDL_GetError());
        return false;
    }
    impl_->audio_cb = std::move(cb);
    SDL_AudioSpec want{}, have{};
    want.freq = sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.userdata = impl_.get();
    want.callback = [](void* ud, Uint8* stream, int len) {
        auto* impl = static_cast<Impl*>(ud);
        auto* out = reinterpret_cast<float*>(stream);
        int frames = len / static_cast<int>(sizeof(float) * 2);
        SDL_memset(stream, 0, len);
        if (impl->audio_cb) impl->audio_cb(out, frames);
    };
    impl_->audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (impl_->audio == 0) {
        log_warning("No audio device (%s): the game runs silent", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(impl_->audio, 0);
    return true;
}

void SdlPlatform::close_audio() {
    if (impl_->audio) SDL_CloseAudioDevice(impl_->audio);
    impl_->audio = 0;
}

void SdlPlatform::lock_audio() {
    if (impl_->audio) SDL_LockAudioDevice(impl_->audio);
}
void SdlPlatform::unlock_audio() {
    if (impl_->audio) SDL_UnlockAudioDevice(impl_->audio);
}

uint64_t SdlPlatform::ticks_msec() const { return SDL_GetTicks64(); }

int64_t SdlPlatform::unix_time() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void SdlPlatform::sleep_msec(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

std::string SdlPlatform::key_name(Key k) const {
    if (impl_->video_ready) {
        SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(k));
        const char* n = SDL_GetKeyName(code);
        if (n && *n) return n;
    }
    return default_key_name(k);
}

}  // namespace eng
