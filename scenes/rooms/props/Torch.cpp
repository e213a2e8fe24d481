/*
 * Builds a flame and a light as child nodes in the constructor; the flame starts playing in
 * `_ready`.
 */
#include "scenes/rooms/props/Torch.h"

#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/PointLight2D.h"
#include "scenes/rooms/decor/SheetFrames.h"

namespace game {

Torch::Torch(std::string name) : Node2D(std::move(name)) {
    flame_ = add_child_new<eng::AnimatedSprite2D>("Flame");
    // Four frames at 8 per second: one pass of the flame lasts half a second.
    flame_->set_sprite_frames(sheet_frames(SHEET, "burn", FRAME_COUNT, {16, 16}, FLICKER_FPS));
    flame_->set_animation("burn");
    light_ = add_child_new<eng::PointLight2D>("Light");
    light_->range = LIGHT_RANGE;
    light_->energy = LIGHT_ENERGY;
}

void Torch::_ready() {
    flame_->play("burn");
}

}  // namespace game
