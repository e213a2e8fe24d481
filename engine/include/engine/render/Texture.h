#pragma once
// Pictures: CPU-side images (loaded from PNG or written pixel by pixel) and the textures that
// nodes draw with. Textures loaded by resource path are cached; the renderer uploads a texture
// to the device on first use and again whenever its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect2.h"
#include "engine/math/Vec2.h"

namespace eng {

// An RGBA image with 8-bit channels, rows top to bottom (straight, not premultiplied alpha).
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = colors::transparent);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    Vec2i size() const { return {w_, h_}; }
    // Writes outside the image are ignored; reads outside give transparent black.
    void set_pixel(int x, int y, Color c);
    Color get_pixel(int x, int y) const;
    void set_pixel_rgba8(int x, int y, uint32_t rgba);  // 0xRRGGBBAA
    uint32_t get_pixel_rgba8(int x, int y) const;
    void fill(Color c);
    const uint8_t* data() const { return px_.data(); }
    uint8_t* data() { return px_.data(); }

    // PNG reading and writing; false / an empty image on failure.
    static Image load_png_file(const std::string& file_path);
    static Image load_png_memory(const uint8_t* bytes, size_t size);
    bool save_png(const std::string& file_path) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

class Texture {
public:
    explicit Texture(Image img, std::string resource_path = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint64_t id() const { return id_; }
    int get_width() const { return image_.width(); }
    int get_height() const { return image_.height(); }
    Vec2 get_size() const { return {float(image_.width()), float(image_.height())}; }
    const std::string& resource_path() const { return path_; }
    const Image& image() const { return image_; }
    // Replaces the pixels (a generated picture changing); the renderer re-uploads it.
    void update(Image img);
    uint32_t version() const { return version_; }

private:
    uint64_t id_;
    Image image_;
    std::string path_;
    uint32_t version_ = 1;
};

using TextureRef = std::shared_ptr<Texture>;

// Loads a PNG by resource path through the shared cache; null when missing or not a picture.
TextureRef load_texture(const std::string& resource_path);
// Whether a resource path names a loadable picture (loads it into the cache).
bool texture_exists(const std::string& resource_path);
// A texture made from generated pixels (not cached).
TextureRef texture_from_image(Image img);
// Forgets cached textures (nodes keep theirs alive).
void clear_texture_cache();
// How many times the cache was cleared: what was built from cached pictures is stale once it moves.
uint64_t texture_cache_generation();

}  // namespace eng
