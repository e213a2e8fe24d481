#pragma once
#include <string>

#include "engine/input/InputEvent.h"

namespace eng {

// A layout-independent display name for a physical key ("W", "Space", "Up", ...); "" when unknown.
std::string default_key_name(Key k);
// A name for a layout key code when nothing better is known: its character for printable
// ASCII (letters upper case), "" otherwise.
std::string default_logical_key_name(int code);

}  // namespace eng
