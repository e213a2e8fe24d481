#pragma once
// The text back end on SDL2_ttf: DejaVu Sans (regular and bold) found through fontconfig.
namespace eng {

// Finds the fonts and installs them as the engine's font back end. False (with one error in
// the log) when DejaVu Sans is not installed; text then uses estimated metrics and draws nothing.
// Safe to call more than once.
bool install_sdl_fonts();

}  // namespace eng
