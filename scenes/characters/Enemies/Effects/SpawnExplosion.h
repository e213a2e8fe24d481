#pragma once
// SpawnExplosion (scene "scenes/characters/Enemies/Effects/SpawnExplosion"): the puff a room shows
// where it spawns an enemy. It plays "default" once as soon as it enters the tree and frees itself
// when that ends (or at once when its frames are missing).
#include "engine/render/AnimatedSprite2D.h"

namespace game {

class SpawnExplosion : public eng::AnimatedSprite2D {
public:
    static constexpr const char* SCENE_PATH = "scenes/characters/Enemies/Effects/SpawnExplosion";
    static constexpr const char* FRAMES_FOLDER = "assets/vfx/enemy/spawn_puff/";
    static constexpr const char* ANIMATION = "default";
    static constexpr double FPS = 16.0;
    // Over the enemy it brings (spawned enemies draw at 10 or more).
    static constexpr int Z_INDEX = 12;

    SpawnExplosion();

    void _ready() override;

private:
    void _on_SpawnExplosion_animation_finished() { queue_free(); }
};

}  // namespace game
