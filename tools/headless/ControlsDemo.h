#pragma once
// A screen with one of every interface control, for captures and the interface tests.
#include "engine/core/SceneRegistry.h"

namespace headless {

inline constexpr const char* kControlsDemoPath = "tools/ControlsDemo";

void register_controls_demo(eng::SceneRegistry& registry);

}  // namespace headless
