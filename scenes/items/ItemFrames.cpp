/*
 * Cuts sprite sheets into square cells, caches them by sheet path and feeds them to animations as
 * frames.
 */
#include "scenes/items/ItemFrames.h"

#include <map>
#include <vector>

#include "engine/render/Texture.h"

namespace game {

namespace {

// The returned reference stays valid as more sheets are added, because std::map never moves its
// elements.
const std::vector<eng::TextureRef>& strip_cells(const std::string& sheet) {
    static std::map<std::string, std::vector<eng::TextureRef>> cut;
    if (auto it = cut.find(sheet); it != cut.end()) return it->second;
    std::vector<eng::TextureRef> cells;
    if (eng::TextureRef tex = eng::load_texture(sheet)) {
        const eng::Image& img = tex->image();
        // Whole cells only: a sheet 50 px wide gives three, and the last 2 px are left out. The
        // row loop stops early on a sheet lower than a cell.
        for (int c = 0; (c + 1) * ITEM_CELL_SIZE <= img.width(); ++c) {
            eng::Image cell(ITEM_CELL_SIZE, ITEM_CELL_SIZE);
            for (int y = 0; y < ITEM_CELL_SIZE && y < img.height(); ++y)
                for (int x = 0; x < ITEM_CELL_SIZE; ++x)
                    cell.set_pixel_rgba8(x, y, img.get_pixel_rgba8(c * ITEM_CELL_SIZE + x, y));
            cells.push_back(eng::texture_from_image(std::move(cell)));
        }
    }
    // A missing sheet is not remembered, so content that appears later is still found.
    if (cells.empty()) {
        static const std::vector<eng::TextureRef> none;
        return none;
    }
    return cut.emplace(sheet, std::move(cells)).first->second;
}

}  // namespace

void add_strip_animation(eng::SpriteFrames& frames, const std::string& anim, const std::string& sheet,
                         int count, double fps, bool loop) {
    frames.add_animation(anim);
    frames.set_animation_speed(anim, fps);
    frames.set_animation_loop(anim, loop);
    const auto& cells = strip_cells(sheet);
    // The animation is added even when no cell exists, so it may have no frames.
    for (int i = 0; i < count && i < int(cells.size()); ++i) frames.add_frame(anim, cells[size_t(i)]);
}

}  // namespace game
