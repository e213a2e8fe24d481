/*
 * Ties the scene path of each elemental zone to a factory that builds it, so that a zone can be
 * made from its path alone.
 */
#include "scenes/weapons/abilities/ZoneScenes.h"

#include <memory>

#include "scenes/weapons/abilities/EarthQuake.h"
#include "scenes/weapons/abilities/FlameStream.h"
#include "scenes/weapons/abilities/LightningNova.h"
#include "scenes/weapons/abilities/WaterWave.h"

namespace game {

// Each factory returns a fresh zone with default settings; the caller still has to configure it.
void register_zone_scenes(eng::SceneRegistry& registry) {
    registry.add(EarthQuake::SCENE_PATH, [] { return std::make_unique<EarthQuake>(); });
    registry.add(FlameStream::SCENE_PATH, [] { return std::make_unique<FlameStream>(); });
    registry.add(LightningNova::SCENE_PATH, [] { return std::make_unique<LightningNova>(); });
    registry.add(WaterWave::SCENE_PATH, [] { return std::make_unique<WaterWave>(); });
}

}  // namespace game
