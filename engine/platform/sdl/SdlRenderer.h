#pragma once
// The renderer on SDL2: executes draw lists on a window's SDL_Renderer, or on SDL's software
// renderer over an off-screen surface (screen captures: no window, no display, the same pixels
// on every run). Textures are uploaded on first use and kept while they are used. Where the
// frame is drawn in memory, the light pass is our own (SoftLightPass).
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

class SceneTree;

class SdlRenderer : public Renderer {
public:
    // Draws into a window's renderer (an SDL_Renderer*, not owned) and presents each frame.
    static std::unique_ptr<SdlRenderer> for_window(void* sdl_renderer);
    // A software renderer over a surface of `size` device pixels; null when SDL refuses.
    static std::unique_ptr<SdlRenderer> offscreen(Vec2i size);
    ~SdlRenderer() override;

    Vec2i output_size() const override;
    void render(const DrawList& list) override;
    Image record(const DrawList& list) override;

    // The pixels of the last frame: off screen, or what a window's renderer reads back (empty
    // when it cannot).
    Image read_pixels() const;

    // Where the frame is drawn in memory (off screen, or a window under SDL's software renderer)
    // the light pass runs in our own loops, with the same pixels as SDL's; off, it goes through
    // SDL's additive copies and modulated blit as on a GPU. On unless switched off.
    void set_own_light_pass(bool on);
    // How the last frame's light passes ran: in our loops, or through SDL.
    struct LightPasses {
        int own = 0, sdl = 0;
    };
    LightPasses last_light_passes() const;

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Renders the tree's current frame off-screen at `scale` x the logical view.
Image capture_frame(const SceneTree& tree, int scale);
// The same, written as PNG; false when the capture or the file failed.
bool capture_frame_png(const SceneTree& tree, int scale, const std::string& file_path);

}  // namespace eng
