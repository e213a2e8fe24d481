#pragma once
// PlayAnimation: a decoration picture that starts its own animation once it is ready. Scenes
// place it (with a child animation player holding an animation named "animation"); the game's
// logic never creates one.
#include "engine/render/Sprite2D.h"

namespace eng {
class AnimationPlayer;
}

namespace game {

class PlayAnimation : public eng::Sprite2D {
public:
    static constexpr const char* ANIMATION = "animation";

    explicit PlayAnimation(std::string name = "PlayAnimation") : eng::Sprite2D(std::move(name)) {}

    // The first child animation player, or null.
    eng::AnimationPlayer* animation_player() const;

    void _ready() override;
};

}  // namespace game
