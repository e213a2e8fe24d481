#pragma once
// Real numbers as text for the config files: the shortest text that reads back to the very same
// number. The standard library's exact conversions (std::to_chars / from_chars) where it has them
// for floating point; the web build's library has none, and uses the printf/strtod ones here.
#include <string>
#include <string_view>

namespace eng::realtext {

std::string to_text(double r);
// False (and `out` untouched) unless all of `t` is a number within the range of a double.
bool from_text(std::string_view t, double& out);

// The printf/strtod conversions, built everywhere so that they are tested everywhere.
std::string to_text_portable(double r);
bool from_text_portable(std::string_view t, double& out);

}  // namespace eng::realtext
