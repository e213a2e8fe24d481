/*
 * Lights a picture held in memory. A run of light vertices is first put to can_draw; begin then
 * fills the buffer with the darkness, add lays each accepted run over it through add_quad, and
 * apply multiplies the finished buffer into the target. The layout given to begin governs every
 * later step, so the target handed to apply must keep its channels in that same order. The scratch
 * vectors are members so that their storage is reused from one quad to the next.
 */
#include "sdl/SoftLightPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

bool same_vertex(const DrawVertex& a, const DrawVertex& b) {
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.r == b.r &&
           a.g == b.g && a.b == b.b && a.a == b.a;
}

bool same_colour(const DrawVertex& a, const DrawVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Past this many pixels a side SDL refuses to scale, so such a light is left to it.
constexpr float kMaxSide = 65535.0f;

// floor(a * b / 255) for bytes, without a division (exact for every pair of bytes).
inline uint8_t mul255(unsigned a, unsigned b) {
    // For 255 * 255, t is 65025 and (65025 + 1 + 254) >> 8 gives 255; a bare t >> 8 would give 254
    // and dim a fully lit picture.
    unsigned t = a * b;
    return uint8_t((t + 1 + (t >> 8)) >> 8);
}

}  // namespace

bool SoftLightPass::can_draw(const DrawVertex* v, uint32_t count) {
    if (count == 0 || count % 6 != 0) return false;
    for (uint32_t q = 0; q < count; q += 6) {
        const DrawVertex& c0 = v[q];
        const DrawVertex& c1 = v[q + 1];
        const DrawVertex& c2 = v[q + 2];
        const DrawVertex& c3 = v[q + 5];
        // Corners 0 and 2 occur twice in the six vertices and must agree exactly, since add_quad
        // looks at one copy of each.
        if (!same_vertex(v[q + 3], c0) || !same_vertex(v[q + 4], c2)) return false;
        if (!same_colour(c0, c1) || !same_colour(c0, c2) || !same_colour(c0, c3)) return false;
        if (!(c0.pos.x < c2.pos.x && c0.pos.y < c2.pos.y)) return false;  // also refuses NaN
        if (!(c2.pos.x - c0.pos.x < kMaxSide && c2.pos.y - c0.pos.y < kMaxSide)) return false;
        if (c1.pos.x != c2.pos.x || c1.pos.y != c0.pos.y || c3.pos.x != c0.pos.x || c3.pos.y != c2.pos.y) return false;
        if (c0.uv.x != 0.0f || c0.uv.y != 0.0f || c1.uv.x != 1.0f || c1.uv.y != 0.0f || c2.uv.x != 1.0f ||
            c2.uv.y != 1.0f || c3.uv.x != 0.0f || c3.uv.y != 1.0f)
            return false;
        if (!(std::abs(c0.pos.x) < 1e8f && std::abs(c0.pos.y) < 1e8f)) return false;  // whole pixels fit an int
    }
    return true;
}

void SoftLightPass::begin(Vec2i size, uint8_t r, uint8_t g, uint8_t b, Layout layout) {
    size_ = {std::max(0, size.x), std::max(0, size.y)};
    layout_ = layout;
    uint8_t px[4];
    // The pixel is built as bytes and then copied into a word, so the fill keeps the target's
    // channel order whatever the machine's endianness.
    px[layout.r] = r;
    px[layout.g] = g;
    px[layout.b] = b;
    px[layout.fourth] = layout.alpha ? 255 : 0;
    uint32_t word;
    std::memcpy(&word, px, 4);
    size_t n = size_t(size_.x) * size_t(size_.y);
    buf_.resize(n * 4);
    uint32_t* w = reinterpret_cast<uint32_t*>(buf_.data());
    std::fill(w, w + n, word);
}

void SoftLightPass::add(const DrawVertex* v, uint32_t count, const Image& texture, Vec2 origin) {
    if (texture.width() <= 0 || texture.height() <= 0) return;
    // Two opposite corners describe the quad because can_draw has established straight sides and a
    // single colour.
    for (uint32_t q = 0; q + 6 <= count; q += 6) add_quad(v[q], v[q + 2], texture, origin);
}

void SoftLightPass::add_quad(const DrawVertex& tl, const DrawVertex& br, const Image& texture, Vec2 origin) {
    const float x0 = tl.pos.x - origin.x, y0 = tl.pos.y - origin.y;
    const float dw = (br.pos.x - origin.x) - x0, dh = (br.pos.y - origin.y) - y0;
    // Written as negated comparisons so that a NaN size is refused too.
    if (!(dw > 0.0f) || !(dh > 0.0f) || size_.x <= 0 || size_.y <= 0) return;
    // Skipped unless the float rectangle overlaps the buffer by more than an edge.
    const float bw = float(size_.x), bh = float(size_.y);
    if (std::min(x0 + dw, bw) <= std::max(x0, 0.0f) || std::min(y0 + dh, bh) <= std::max(y0, 0.0f)) return;
    // Whole pixels: the corner and the size each truncated toward zero.
    const int dx = int(x0), dy = int(y0), iw = int(dw), ih = int(dh);
    if (iw <= 0 || ih <= 0) return;
    const int tw = texture.width(), th = texture.height();
    // Texture steps per pixel in 16.16. 64 texels over 100 pixels give 41943: pixel 0 samples
    // 20971 >> 16 = 0 and pixel 99 samples 4173328 >> 16 = 63, the last texel.
    const uint32_t incx = uint32_t((tw << 16) / iw), incy = uint32_t((th << 16) / ih);

    const int cx0 = std::max(dx, 0), cx1 = std::min(dx + iw, size_.x);
    const int cy0 = std::max(dy, 0), cy1 = std::min(dy + ih, size_.y);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    const int cols = cx1 - cx0;
    columns_.resize(size_t(cols));
    // Counted from the quad's own left edge, not the clipped one, so a light partly off the buffer
    // shows the same texels as it would whole.
    for (int j = 0; j < cols; ++j) columns_[size_t(j)] = (incx / 2 + uint32_t(cx0 + j - dx) * incx) >> 16;

    texels_.resize(size_t(tw) * 4);
    row_.resize(size_t(cols) * 4);
    const unsigned mr = tl.r, mg = tl.g, mb = tl.b, ma = tl.a;
    const uint8_t* tex = texture.data();
    uint32_t last_sy = ~0u;
    for (int y = cy0; y < cy1; ++y) {
        const uint32_t sy = (incy / 2 + uint32_t(y - dy) * incy) >> 16;
        // An enlarged light repeats a texture row over several lines, so the tinted and stretched
        // row is rebuilt only when the sampled row changes. The starting value of last_sy can't
        // match, as sy has at most 16 bits.
        if (sy != last_sy) {
            last_sy = sy;
            const uint8_t* src = tex + size_t(sy) * size_t(tw) * 4;
            for (int x = 0; x < tw; ++x) {
                unsigned r = src[x * 4] * mr / 255, g = src[x * 4 + 1] * mg / 255, b = src[x * 4 + 2] * mb / 255;
                unsigned a = src[x * 4 + 3] * ma / 255;
                // Texel 200 with colour 128 gives 100, and at alpha 128 that becomes 12800 / 255 =
                // 50. Each division rounds down by itself, so merging them would change pixels.
                if (a < 255) {
                    r = r * a / 255;
                    g = g * a / 255;
                    b = b * a / 255;
                }
                uint8_t* t = texels_.data() + size_t(x) * 4;
                t[layout_.r] = uint8_t(r);
                t[layout_.g] = uint8_t(g);
                t[layout_.b] = uint8_t(b);
                // Adding zero leaves the buffer's fourth byte as begin set it, which apply relies
                // on.
                t[layout_.fourth] = 0;
            }
            const uint32_t* from = reinterpret_cast<const uint32_t*>(texels_.data());
            uint32_t* to = reinterpret_cast<uint32_t*>(row_.data());
            for (int j = 0; j < cols; ++j) to[j] = from[columns_[size_t(j)]];
        }
        uint8_t* d = buf_.data() + (size_t(y) * size_t(size_.x) + size_t(cx0)) * 4;
        const uint8_t* s = row_.data();
        const size_t n = size_t(cols) * 4;
        for (size_t i = 0; i < n; ++i) {
            unsigned sum = unsigned(d[i]) + unsigned(s[i]);
            d[i] = uint8_t(sum > 255 ? 255 : sum);
        }
    }
}

void SoftLightPass::apply(uint8_t* pixels, int pitch, Vec2i target_size, Vec2i at, const int clip[4]) const {
    // The region is the overlap of buffer, clip and target, so `at` may be negative or the buffer
    // may reach past the target.
    const int x0 = std::max({at.x, clip[0], 0});
    const int x1 = std::min({at.x + size_.x, clip[0] + clip[2], target_size.x});
    const int y0 = std::max({at.y, clip[1], 0});
    const int y1 = std::min({at.y + size_.y, clip[1] + clip[3], target_size.y});
    if (x1 <= x0 || y1 <= y0) return;
    const size_t n = size_t(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = pixels + size_t(y) * size_t(pitch) + size_t(x0) * 4;
        const uint8_t* l = buf_.data() + (size_t(y - at.y) * size_t(size_.x) + size_t(x0 - at.x)) * 4;
        // The fourth byte goes through the same product: 255 in the buffer returns the target's
        // alpha unchanged, 0 clears it.
        for (size_t i = 0; i < n; ++i) p[i] = mul255(p[i], l[i]);
    }
}

}  // namespace eng
