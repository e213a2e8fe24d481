/*
 * Cuts a one-row sheet into separate textures and returns them as one looping animation.
 */
#include "scenes/rooms/decor/SheetFrames.h"

#include <memory>

namespace game {

eng::SpriteFramesRef sheet_frames(const std::string& sheet_path, const std::string& animation, int count,
                                  eng::Vec2i frame_size, double fps) {
    auto frames = std::make_shared<eng::SpriteFrames>();
    frames->add_animation(animation);
    frames->set_animation_speed(animation, fps);
    frames->set_animation_loop(animation, true);
    auto sheet = eng::load_texture(sheet_path);
    if (!sheet) return frames;
    const eng::Image& img = sheet->image();
    for (int f = 0; f < count; ++f) {
        eng::Image frame(frame_size.x, frame_size.y);
        // The extra bounds keep reads inside a sheet smaller than expected: with 16 px frames and
        // a sheet 40 px wide, frame 2 copies only columns 32 to 39. The frame is still added, so
        // the animation has `count` frames whenever the sheet loads.
        for (int y = 0; y < frame_size.y && y < img.height(); ++y)
            for (int x = 0; x < frame_size.x && f * frame_size.x + x < img.width(); ++x)
                frame.set_pixel_rgba8(x, y, img.get_pixel_rgba8(f * frame_size.x + x, y));
        frames->add_frame(animation, eng::texture_from_image(std::move(frame)));
    }
    return frames;
}

}  // namespace game
