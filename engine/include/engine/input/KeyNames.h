#pragma once
#include <string>

#include "engine/input/InputEvent.h"

namespace eng {

// A layout-independent display name for a physical key ("W", "Space", "Up", ...); "" when unknown.
std::string default_key_name(Key k);

}  // namespace eng
