/*
 * Builds a one-shot animation in the constructor and plays it on entering the tree, with the
 * finished signal freeing the node.
 */
#include "scenes/characters/Enemies/Effects/SpawnExplosion.h"

#include <memory>

namespace game {

SpawnExplosion::SpawnExplosion() : eng::AnimatedSprite2D("SpawnExplosion") {
    auto frames = std::make_shared<eng::SpriteFrames>();
    frames->add_animation(ANIMATION);
    // The node is freed by the finished signal, so the animation has to reach an end.
    frames->set_animation_loop(ANIMATION, false);
    frames->set_animation_speed(ANIMATION, FPS);
    frames->add_frames_from_folder(ANIMATION, FRAMES_FOLDER);
    set_sprite_frames(frames);
    set_animation(ANIMATION);
    z_index = Z_INDEX;
    animation_finished.connect([this] { _on_SpawnExplosion_animation_finished(); }, this);
}

void SpawnExplosion::_ready() {
    // With no frames there is nothing to play through to the finished signal, so the node is freed
    // here.
    if (get_sprite_frames()->get_frame_count(ANIMATION) == 0) {
        queue_free();
        return;
    }
    play(ANIMATION);
}

}  // namespace game
