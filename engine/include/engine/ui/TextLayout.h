#pragma once
// Breaking plain text into lines: explicit line breaks always, and with a width, at word
// boundaries (a word longer than the width is broken between characters).
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// `width` <= 0 means no wrapping.
std::vector<std::string> wrap_text(std::string_view text, float width, int size, bool bold = false);

}  // namespace eng
