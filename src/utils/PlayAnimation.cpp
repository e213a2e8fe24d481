/*
 * Starts the named animation on the first direct child that is an animation player, and does
 * nothing without such a child.
 */
#include "src/utils/PlayAnimation.h"

#include "engine/render/AnimationPlayer.h"

namespace game {

eng::AnimationPlayer* PlayAnimation::animation_player() const {
    for (const auto& c : children())
        if (auto* p = dynamic_cast<eng::AnimationPlayer*>(c.get())) return p;
    return nullptr;
}

void PlayAnimation::_ready() {
    if (eng::AnimationPlayer* p = animation_player()) p->play(ANIMATION);
}

}  // namespace game
