#pragma once
// Shared by the SDL renderer: fonts opened at device pixel sizes.
#include <SDL_ttf.h>

#include <cstdint>
#include <string_view>

namespace eng::sdlfont {

// The face at a pixel size (clamped to 1..256), bold or regular; null without fonts.
TTF_Font* face(int pixel_size, bool bold);
// Decodes one UTF-8 code point at `i` and advances `i` (U+FFFD for bad bytes).
uint32_t next_codepoint(std::string_view s, size_t& i);

}  // namespace eng::sdlfont
