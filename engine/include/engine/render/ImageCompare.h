#pragma once
// Comparing two pictures (a capture against its golden image) within a tolerance.
#include <cstddef>

#include "engine/render/Texture.h"

namespace eng {

struct ImageDiff {
    bool same_size = false;
    int max_delta = 0;         // largest difference of one channel, 0..255
    size_t pixels_over = 0;    // pixels with some channel differing by more than the tolerance
    size_t pixel_count = 0;
    // Same size and at most `max_fraction` of the pixels beyond the tolerance.
    bool within(double max_fraction) const {
        return same_size && double(pixels_over) <= max_fraction * double(pixel_count);
    }
};

ImageDiff compare_images(const Image& a, const Image& b, int tolerance);

}  // namespace eng
