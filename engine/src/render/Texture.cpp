/*
 * Holds pictures as 8-bit RGBA in memory, reads and writes them as PNG, and wraps them in textures
 * that carry an id and a version. load_texture() shares one texture per normalised path through a
 * cache, while texture_from_image() makes one outside it. Clearing the cache raises a generation
 * number, so others can notice that their textures may be outdated.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fstream>
#include <iterator>

namespace eng {

namespace {
// Values outside 0..1 are clamped and the rest rounded: 0.5 becomes 127.5 and then 128.
uint8_t to8(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::atomic<uint64_t> g_next_texture_id{1};

std::unordered_map<std::string, TextureRef>& cache() {
    static std::unordered_map<std::string, TextureRef> c;
    return c;
}
}  // namespace

// --- Image ---

Image::Image(int width, int height, Color fill_color) : w_(std::max(0, width)), h_(std::max(0, height)) {
    px_.resize(size_t(w_) * size_t(h_) * 4);
    fill(fill_color);
}

void Image::set_pixel(int x, int y, Color c) {
    // Packed with red in the highest byte and alpha in the lowest: opaque red is 0xFF0000FF.
    set_pixel_rgba8(x, y, uint32_t(to8(c.r)) << 24 | uint32_t(to8(c.g)) << 16 | uint32_t(to8(c.b)) << 8 | to8(c.a));
}

Color Image::get_pixel(int x, int y) const {
    uint32_t v = get_pixel_rgba8(x, y);
    return Color::from_rgba8(int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255));
}

void Image::set_pixel_rgba8(int x, int y, uint32_t v) {
    // Writing outside the image does nothing, and reading outside gives 0, transparent black.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

uint32_t Image::get_pixel_rgba8(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    const uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Image::fill(Color c) {
    uint8_t v[4] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    for (size_t i = 0; i < px_.size(); i += 4) std::copy(v, v + 4, &px_[i]);
}

Image Image::load_png_memory(const uint8_t* bytes, size_t size) {
    Image img;
    // The decoder takes its length as an int, so larger input is refused before the cast.
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) return img;
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file has, which the copy below relies
    // on.
    stbi_uc* data = stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4);
    if (!data) return img;
    img.w_ = w;
    img.h_ = h;
    img.px_.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return img;
}

Image Image::load_png_file(const std::string& file_path) {
    std::ifstream f(file_path, std::ios::binary);
    if (!f) return {};
    // stb_image is built here without file access, so the whole file is read into memory first.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return load_png_memory(bytes.data(), bytes.size());
}

bool Image::save_png(const std::string& file_path) const {
    if (empty()) return false;
    return stbi_write_png(file_path.c_str(), w_, h_, 4, px_.data(), w_ * 4) != 0;
}

// --- Texture ---

Texture::Texture(Image img, std::string resource_path)
    : id_(g_next_texture_id++), image_(std::move(img)), path_(std::move(resource_path)) {}

void Texture::update(Image img) {
    image_ = std::move(img);
    // The id stays the same, so a changed version is the sign of new pixels.
    ++version_;
}

TextureRef load_texture(const std::string& resource_path) {
    std::string key = normalize_resource_path(resource_path);
    auto& c = cache();
    // Only successful loads are stored. A missing or unreadable file is tried again at each call.
    if (auto it = c.find(key); it != c.end()) return it->second;
    std::string file = resolve_resource(key);
    if (file.empty()) return nullptr;
    Image img = Image::load_png_file(file);
    if (img.empty()) {
        log_warning("Not a PNG picture: %s", key.c_str());
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(std::move(img), key);
    c.emplace(key, tex);
    return tex;
}

// Really loads the picture, so a true result also leaves it in the cache.
bool texture_exists(const std::string& resource_path) { return load_texture(resource_path) != nullptr; }

TextureRef texture_from_image(Image img) { return std::make_shared<Texture>(std::move(img)); }

namespace {
uint64_t g_cache_generation = 0;
}

void clear_texture_cache() {
    // Textures still referenced elsewhere live on. Loading the same path again then makes a
    // separate texture with a new id.
    cache().clear();
    ++g_cache_generation;
}

uint64_t texture_cache_generation() { return g_cache_generation; }

}  // namespace eng
