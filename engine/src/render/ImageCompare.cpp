/*
 * Compares two images pixel by pixel, judging each pixel by its worst RGBA channel.
 */
#include "engine/render/ImageCompare.h"

#include <algorithm>
#include <cstdlib>

namespace eng {

ImageDiff compare_images(const Image& a, const Image& b, int tolerance) {
    ImageDiff d;
    // Two empty images also count as not comparable, and the other results keep their defaults.
    d.same_size = a.size() == b.size() && !a.empty();
    if (!d.same_size) return d;
    d.pixel_count = size_t(a.width()) * size_t(a.height());
    const uint8_t* pa = a.data();
    const uint8_t* pb = b.data();
    for (size_t i = 0; i < d.pixel_count; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(pa[i * 4 + c]) - int(pb[i * 4 + c])));
        d.max_delta = std::max(d.max_delta, worst);
        // The limit itself passes: with tolerance 2, a difference of 3 is counted.
        if (worst > tolerance) ++d.pixels_over;
    }
    return d;
}

}  // namespace eng
