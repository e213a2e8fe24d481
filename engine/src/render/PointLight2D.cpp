/*
 * Picks the texture of a light: its own if set, otherwise a round falloff built on first use and
 * shared by all lights.
 */
#include "engine/render/PointLight2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

const TextureRef& PointLight2D::default_texture() {
    static TextureRef tex = [] {
        constexpr int n = 64;
        Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres map to -1..1. Halfway out, d = 0.5 gives a brightness of 0.25;
                // from d = 1 it is black.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                float v = (1 - d) * (1 - d);
                img.set_pixel(x, y, Color(v, v, v, 1));
            }
        return texture_from_image(std::move(img));
    }();
    return tex;
}

const TextureRef& PointLight2D::light_texture() const { return texture ? texture : default_texture(); }

}  // namespace eng
