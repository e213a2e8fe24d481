/*
 * Turns SDL2's window, input, audio device and clocks into the engine's own events, units and
 * calls. The SDL handles sit in one Impl that the methods share; open_window fills in the window
 * and renderer, and close_window gives them back. poll_events drains SDL's queue and takes
 * positions through device pixels to the logical view, keeping the last mouse position and the
 * finger slots between calls. Sound is pulled on SDL's audio thread through a pointer to the Impl,
 * so the device has to close before the callback or the Impl goes away.
 */
#include "sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"
#include "engine/os/View.h"
#include "sdl/LibraryPins.h"
#include "sdl/WindowFit.h"

namespace eng {

// Handles are null or 0 while closed, and the methods test them before use. The audio thread holds
// a raw pointer to this object, so it must stay at one address while a device is open.
struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_AudioDeviceID audio = 0;
    AudioCallback audio_cb;
    std::string audio_error;
    WindowMode mode = WindowMode::Windowed;
    bool video_ready = false;
    std::vector<SDL_FingerID> fingers;  // slot i holds the finger with index i (0 = free)
    // Runs parallel to fingers: a slot is free when its flag here is false, whatever id is still
    // stored in it.
    std::vector<bool> finger_used;
    Vec2 mouse;                          // last mouse position, logical

    // Device pixels per window coordinate (above 1 on high-density displays).
    Vec2 window_to_device() const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        if (window) SDL_GetWindowSize(window, &ww, &wh);
        if (renderer) SDL_GetRendererOutputSize(renderer, &dw, &dh);
        // A missing window or renderer, or a zero size, gives a factor of 1, which also keeps the
        // division below from dividing by zero. A 1280 x 720 window with a 2560 x 1440 output
        // gives {2, 2}.
        if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {1.0f, 1.0f};
        return {float(dw) / float(ww), float(dh) / float(wh)};
    }
    Vec2i drawable() const {
        int w = 0, h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        return {w, h};
    }
    // A mouse position in window coordinates, in logical view coordinates.
    Vec2 mouse_to_logical(int x, int y) const {
        Vec2 k = window_to_device();
        // SDL reports the mouse in window coordinates while the view is fitted to device pixels,
        // so the position is scaled first: x = 100 at a factor of 2 is device pixel 200.
        return ViewMapping::fit(drawable()).device_to_logical({float(x) * k.x, float(y) * k.y});
    }
    // A finger position (0..1 across the window) in logical view coordinates.
    Vec2 finger_to_logical(float x, float y) const {
        Vec2i d = drawable();
        return ViewMapping::fit(d).device_to_logical({x * float(d.x), y * float(d.y)});
    }
    float logical_scale() const { return float(ViewMapping::fit(drawable()).scale); }
    // Small finger indices: the lowest free one for a new finger.
    int finger_index(SDL_FingerID id, bool add) {
        // A finger that already holds a slot keeps it, so its index stays the same from touch to
        // release.
        for (size_t i = 0; i < fingers.size(); ++i)
            if (finger_used[i] && fingers[i] == id) return int(i);
        if (!add) return -1;
        // Slots freed by lifted fingers are reused before the list grows. With fingers in slots 0
        // and 1, lifting the first and touching again gives the new finger index 0.
        for (size_t i = 0; i < fingers.size(); ++i)
            if (!finger_used[i]) {
                fingers[i] = id;
                finger_used[i] = true;
                return int(i);
            }
        fingers.push_back(id);
        finger_used.push_back(true);
        return int(fingers.size() - 1);
    }
    void free_finger(int index) {
        if (index >= 0 && size_t(index) < finger_used.size()) finger_used[size_t(index)] = false;
    }
};

namespace {

MouseButton to_button(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_X1: return MouseButton::Extra1;
        case SDL_BUTTON_X2: return MouseButton::Extra2;
        default: return MouseButton::None;
    }
}

// SDL's held-button state as our mask: bit (button - 1) per held button.
int to_mask(Uint32 state) {
    int mask = 0;
    for (Uint8 b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_X2; ++b)
        if (state & SDL_BUTTON(b)) {
            // The bit comes from the engine's button number, not SDL's, so it goes through
            // to_button first; a button that maps to 0 sets no bit.
            int n = static_cast<int>(to_button(b));
            if (n > 0) mask |= 1 << (n - 1);
        }
    return mask;
}

int key_location(SDL_Scancode sc) {
    // Tells left modifiers (1) from right ones (2) by range, which works because SDL numbers Ctrl,
    // Shift, Alt and GUI consecutively on each side. Other keys give 0.
    if (sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_LGUI) return 1;
    if (sc >= SDL_SCANCODE_RCTRL && sc <= SDL_SCANCODE_RGUI) return 2;
    return 0;
}

}  // namespace

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {
    // Touches stay touches and mouse stays mouse: no emulated events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlPlatform::~SdlPlatform() {
    pin_loaded_libraries_for_leak_reports();  // before SDL unloads its drivers
    // The audio thread uses the Impl, so the device is closed while the Impl still exists;
    // SDL_Quit comes last because both close calls still need SDL.
    close_audio();
    close_window();
    SDL_Quit();
}

bool SdlPlatform::open_window(const PlatformConfig& cfg) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log_error("Could not start video: %s", SDL_GetError());
        return false;
    }
    // From here on key names can come from SDL's keyboard layout, even if creating the window
    // fails below.
    impl_->video_ready = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (cfg.resizable ? SDL_WINDOW_RESIZABLE : 0);
    Vec2i size{cfg.window_width, cfg.window_height};
    if (cfg.fit_display) {
        SDL_Rect usable{}, whole{};
        const bool have_usable = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        const bool have_whole = SDL_GetDisplayBounds(0, &whole) == 0;
        if (have_usable || have_whole) {
            // A size that could not be read is passed as 0 x 0. The configured width and height
            // are replaced here and count only when fit_display is off or neither size is known.
            size = fit_window_to_display({have_usable ? usable.w : 0, have_usable ? usable.h : 0},
                                         {have_whole ? whole.w : 0, have_whole ? whole.h : 0});
        } else {
            log_warning("Could not read the display's size (%s); the window opens at %d x %d", SDL_GetError(),
                        size.x, size.y);
        }
    }
    impl_->window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     size.x, size.y, flags);
    if (!impl_->window) {
        log_error("Could not open a window: %s", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // Without a display: the software renderer (no vsync, no GPU driver, the same pixels every run).
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC);
    // The second try covers a machine where no renderer with vsync can be made. Frames then appear
    // without waiting for the display, which presents_wait_for_vsync reports.
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) {
        log_error("Could not create a renderer: %s", SDL_GetError());
        return false;
    }
    return true;
}

void SdlPlatform::close_window() {
    pin_loaded_libraries_for_leak_reports();  // the graphics driver goes with the window
    // Order matters: the canvas renderer destroys its textures through the SDL renderer, and the
    // SDL renderer draws into the window, so each goes before what it depends on. The handles are
    // then nulled, so a second call does nothing more to them.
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

// Appends to `out` without clearing it. A quit request makes the result false, but the rest of the
// queue is still read, so events that arrived with it are not lost.
bool SdlPlatform::poll_events(std::vector<InputEvent>& out) {
    SDL_Event e;
    bool open = true;
    Impl& im = *impl_;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The engine's Key values are used as SDL scancodes, so this is a plain cast;
                // key_name relies on the same numbering in the other direction.
                InputEvent ev = InputEvent::key(static_cast<Key>(e.key.keysym.scancode), e.type == SDL_KEYDOWN,
                                                e.key.repeat != 0);
                ev.logical_key = e.key.keysym.sym;
                ev.location = key_location(e.key.keysym.scancode);
                out.push_back(ev);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Vec2 p = im.mouse_to_logical(e.motion.x, e.motion.y);
                // The relative motion is the difference of two logical positions, so it is in view
                // units too. Button events also update the stored position, and movement they
                // already covered is not counted twice.
                out.push_back(InputEvent::mouse_motion(p, p - im.mouse, to_mask(e.motion.state)));
                im.mouse = p;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                MouseButton b = to_button(e.button.button);
                if (b == MouseButton::None) break;
                Vec2 p = im.mouse_to_logical(e.button.x, e.button.y);
                im.mouse = p;
                InputEvent ev = InputEvent::mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN, p);
                // The event carries one button; the mask is asked from SDL and covers the buttons
                // held together.
                ev.button_mask = to_mask(SDL_GetMouseState(nullptr, nullptr));
                out.push_back(ev);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // Each step of the wheel is a press followed at once by a release.
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int dx = e.wheel.x, dy = e.wheel.y;
                // A flipped wheel reports both axes with the opposite sign; negating them gives
                // the ordinary direction back.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    dx = -dx;
                    dy = -dy;
                }
                auto steps = [&](int amount, MouseButton pos, MouseButton neg) {
                    // One wheel event yields at most 8 steps per axis, so a huge value cannot
                    // flood the list. A dy of 3 gives three WheelUp presses and three releases; a
                    // dy of -20 gives 8 WheelDown pairs.
                    int n = std::min(std::abs(amount), 8);
                    for (int i = 0; i < n; ++i) {
                        MouseButton b = amount > 0 ? pos : neg;
                        out.push_back(InputEvent::mouse_button(b, true, im.mouse));
                        out.push_back(InputEvent::mouse_button(b, false, im.mouse));
                    }
                };
                steps(dy, MouseButton::WheelUp, MouseButton::WheelDown);
                steps(dx, MouseButton::WheelRight, MouseButton::WheelLeft);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP: {
                bool down = e.type == SDL_FINGERDOWN;
                // Only a touch may claim a slot. The release of an unknown finger gets -1 and is
                // dropped.
                int index = im.finger_index(e.tfinger.fingerId, down);
                if (index < 0) break;
                out.push_back(InputEvent::touch(index, down, im.finger_to_logical(e.tfinger.x, e.tfinger.y)));
                // Freed after the event is built, so the release still carries the index its touch
                // had.
                if (!down) im.free_finger(index);
                break;
            }
            case SDL_FINGERMOTION: {
                int index = im.finger_index(e.tfinger.fingerId, false);
                if (index < 0) break;
                Vec2i d = im.drawable();
                float k = im.logical_scale();
                // SDL gives finger movement as a fraction of the window. Times the drawable size
                // it is device pixels, and divided by the view's scale it is logical units: 0.1 of
                // 1280 pixels at scale 2 is 64.
                Vec2 rel{e.tfinger.dx * float(d.x) / k, e.tfinger.dy * float(d.y) / k};
                out.push_back(InputEvent::drag(index, im.finger_to_logical(e.tfinger.x, e.tfinger.y), rel));
                break;
            }
            default: break;
        }
    }
    return open;
}

Vec2i SdlPlatform::drawable_size() const { return impl_->drawable(); }

void SdlPlatform::set_window_mode(WindowMode m) {
    impl_->mode = m;
    if (impl_->window &&
        SDL_SetWindowFullscreen(impl_->window, m == WindowMode::Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log_warning("Could not change the window mode: %s", SDL_GetError());
}

WindowMode SdlPlatform::window_mode() const {
    // The live mode: the window manager or a key combination may have changed it.
    if (impl_->window)
        return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) ? WindowMode::Fullscreen
                                                                           : WindowMode::Windowed;
    return impl_->mode;
}

void SdlPlatform::set_cursor_visible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool SdlPlatform::open_audio(int sample_rate, AudioCallback cb) {
    // Reopening replaces the old device, and its callback must have stopped before audio_cb is
    // changed below.
    close_audio();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        impl_->audio_error = SDL_GetError();
        return false;
    }
    impl_->audio_cb = std::move(cb);
    SDL_AudioSpec want{}, have{};
    want.freq = sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // 512 frames per call is about 11.6 ms of sound at 44100 Hz. Larger blocks add delay, smaller
    // ones leave the callback less time.
    want.samples = 512;
    want.userdata = impl_.get();
    want.callback = [](void* ud, Uint8* stream, int len) {
        auto* impl = static_cast<Impl*>(ud);
        auto* out = reinterpret_cast<float*>(stream);
        // A frame is one float for each of two channels, 8 bytes, so 4096 bytes are 512 frames.
        int frames = len / static_cast<int>(sizeof(float) * 2);
        // Starts from silence, so a callback that writes only part of the block, or none at all,
        // leaves no stale samples.
        SDL_memset(stream, 0, len);
        if (impl->audio_cb) impl->audio_cb(out, frames);
    };
    // With no changes allowed, SDL converts to whatever the hardware wants and the callback still
    // sees stereo floats at the asked rate.
    impl_->audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (impl_->audio == 0) {
        impl_->audio_error = SDL_GetError();
        impl_->audio_cb = nullptr;
        return false;
    }
    // SDL opens a device paused; the callback starts running only after this call.
    SDL_PauseAudioDevice(impl_->audio, 0);
    return true;
}

void SdlPlatform::close_audio() {
    if (impl_->audio) SDL_CloseAudioDevice(impl_->audio);  // waits for a running callback
    impl_->audio = 0;
    impl_->audio_cb = nullptr;
}

std::string SdlPlatform::audio_error() const { return impl_->audio_error; }

void SdlPlatform::lock_audio() {
    // While the lock is held SDL does not run the callback, so state shared with it can be
    // changed. Each lock needs its unlock; without a device both do nothing.
    if (impl_->audio) SDL_LockAudioDevice(impl_->audio);
}
void SdlPlatform::unlock_audio() {
    if (impl_->audio) SDL_UnlockAudioDevice(impl_->audio);
}

uint64_t SdlPlatform::ticks_msec() const { return SDL_GetTicks64(); }

int64_t SdlPlatform::unix_time() const {
    using namespace std::chrono;
    // Wall-clock time in whole seconds, which can jump when the system clock is set; the tick
    // counters suit measuring intervals.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void SdlPlatform::sleep_msec(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

uint64_t SdlPlatform::ticks_usec() const {
    static const uint64_t freq = SDL_GetPerformanceFrequency();
    // Zero is the moment of the first call, not the start of the program.
    static const uint64_t start = SDL_GetPerformanceCounter();
    const uint64_t t = SDL_GetPerformanceCounter() - start;
    // Whole seconds and the remainder are converted apart, because t * 1000000 would overflow 64
    // bits after about five hours on a nanosecond counter. At 10 MHz, 25000000 ticks give 2 *
    // 1000000 + 500000.
    return t / freq * 1000000 + t % freq * 1000000 / freq;
}

void SdlPlatform::sleep_usec(int64_t us) {
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

int SdlPlatform::refresh_rate_hz() const {
    if (!impl_->window) return 0;
    int display = SDL_GetWindowDisplayIndex(impl_->window);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    // 0 stands for an unknown rate, also when there is no window or SDL cannot tell.
    return std::max(0, mode.refresh_rate);
}

bool SdlPlatform::presents_wait_for_vsync() const {
    SDL_RendererInfo info;
    // Asks the renderer what it really does, since open_window may have settled for one without
    // vsync.
    return impl_->renderer && SDL_GetRendererInfo(impl_->renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

std::string SdlPlatform::key_name(Key k) const {
    if (impl_->video_ready) {
        SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(k));
        const char* n = SDL_GetKeyName(code);
        // SDL may reuse the buffer behind this name on its next call; returning a std::string
        // copies it out. An empty name falls through to the engine's own table.
        if (n && *n) return n;
    }
    return default_key_name(k);
}

std::string SdlPlatform::logical_key_name(int code) const {
    if (impl_->video_ready) {
        const char* n = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
        if (n && *n) return n;
    }
    return default_logical_key_name(code);
}

bool SdlPlatform::show_error_message(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

// --- the handheld: vibration and the kind of pointer ---

void SdlPlatform::vibrate(int msec) {
    // Zero returns here too, so it does not cancel a vibration that is already running, as the
    // browser's own call would.
    if (msec <= 0) return;
#ifdef __EMSCRIPTEN__
    // A browser without the call (or one that refuses it) simply does not vibrate.
    EM_ASM(
        {
            try {
                if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate($0);
            } catch (e) {
            }
        },
        msec);
#endif
}

bool SdlPlatform::has_coarse_primary_pointer() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
        try {
            return typeof window !== 'undefined' && window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
        } catch (e) {
            return 0;
        }
    }) != 0;
#else
    return false;
#endif
}

}  // namespace eng
