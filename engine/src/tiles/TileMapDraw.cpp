// Drawing a tile map: each enabled layer's used cells, from the texture regions of their tile
// set sources, tinted by the layer's modulate. The drawing is recorded once and kept until a
// cell, a layer's tint or its switch changes.
#include <map>

#include "engine/render/Texture.h"
#include "engine/tiles/TileMap.h"

namespace eng {

void TileMap::_draw() {
    if (!tile_set_) return;
    const Vec2 size = get_cell_size().to_vec2();
    std::map<int, TextureRef> textures;
    for (int li = 0; li < get_layers_count(); ++li) {
        const Layer& l = layers_[size_t(li)];
        if (!l.enabled || l.used == 0) continue;
        for (int y = 0; y < l.bounds.size.y; ++y)
            for (int x = 0; x < l.bounds.size.x; ++x) {
                const Cell& c = l.cells[size_t(y * l.bounds.size.x + x)];
                if (c.source < 0) continue;
                const TileSource* src = tile_set_->get_source(c.source);
                if (!src || src->texture.empty()) continue;
                auto it = textures.find(c.source);
                if (it == textures.end()) it = textures.emplace(c.source, load_texture(src->texture)).first;
                if (!it->second) continue;
                Rect2i region = src->get_tile_texture_region(c.atlas);
                Vec2i cell = l.bounds.position + Vec2i{x, y};
                draw_texture_rect_region(it->second, Rect2(cell.to_vec2() * size, size),
                                         Rect2(region.position.to_vec2(), region.size.to_vec2()), l.modulate);
            }
    }
}

}  // namespace eng
