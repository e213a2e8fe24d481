/*
 * Registers a factory that builds a new OneShotVFX for its scene path.
 */
#include "scenes/vfx/VfxScenes.h"

#include <memory>

#include "src/vfx/OneShotVFX.h"

namespace game {

void register_vfx_scenes(eng::SceneRegistry& registry) {
    registry.add(OneShotVFX::SCENE_PATH, [] { return std::make_unique<OneShotVFX>(); });
}

}  // namespace game
