/*
 * Builds a one-shot "puff" animation from a folder of frames and frees the node once it has
 * played.
 */
#include "scenes/characters/Player/Dust.h"

#include <memory>

namespace game {

Dust::Dust() : eng::AnimatedSprite2D("Dust") {
    auto frames = std::make_shared<eng::SpriteFrames>();
    frames->add_animation("puff");
    frames->set_animation_loop("puff", false);
    frames->set_animation_speed("puff", FPS);
    frames->add_frames_from_folder("puff", FRAMES_FOLDER);
    set_sprite_frames(frames);
    set_animation("puff");
    z_index = -1;
    animation_finished.connect([this] { queue_free(); }, this);
}

void Dust::_ready() {
    // With no frames found the node leaves at once rather than wait for a finish signal.
    if (get_sprite_frames()->get_frame_count("puff") == 0) {
        queue_free();
        return;
    }
    play("puff");
}

}  // namespace game
