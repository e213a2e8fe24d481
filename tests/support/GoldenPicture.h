// Comparing a capture with its golden picture, a PNG kept in the source tree.
// QV_UPDATE_GOLDEN=1 writes the golden picture instead; a mismatch leaves the capture in the
// build folder for a look.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace qvtest {

// `golden_dir` is a folder of the source tree ending in '/'; `name` the picture's file name.
// A pixel counts as different when one channel moves by more than `tolerance`; the capture
// fails when more than `max_fraction` of its pixels do.
void expect_matches_golden(const eng::Image& shot, const std::string& golden_dir, const std::string& name,
                           int tolerance = 6, double max_fraction = 0.002);

}  // namespace qvtest
