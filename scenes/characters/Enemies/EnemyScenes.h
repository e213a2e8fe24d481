#pragma once
// The 63 enemy scenes, one per row of the table of kinds, at the paths of the naming rule. Each
// is a kinematic body carrying EnemyController at "auto" (so the scene's own name gives the id),
// in the group "enemies" on layer 4 with mask 1 (it slides along walls and passes through other
// enemies and the player), with its body circle, its animated sprite (scale and tint from the
// table) and its state machine "FiniteStateMachine".
#include <memory>
#include <string_view>

#include "engine/core/SceneRegistry.h"

namespace game {

class EnemyController;
struct EnemyArchetype;

std::unique_ptr<EnemyController> make_enemy_scene(const EnemyArchetype& row);

// Registers every enemy scene, the scenes of their shots and the spawn puff rooms show where an
// enemy comes.
void register_enemy_scenes(eng::SceneRegistry& registry);

}  // namespace game
