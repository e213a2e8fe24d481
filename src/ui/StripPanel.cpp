/*
 * Keeps a padding around its content through an invisible style box and paints the picture itself,
 * cut into a three by three grid fitted to the current size.
 */
#include "src/ui/StripPanel.h"

#include <algorithm>

#include "engine/io/Resources.h"

namespace game {

StripPanel::StripPanel(std::string name) : eng::PanelContainer(std::move(name)) {
    eng::StyleBox box = eng::StyleBox::empty();
    box.set_content_margin_all(PADDING);
    set_style(box);
    set_mouse_filter(eng::MouseFilter::Ignore);
    if (eng::resource_exists(PICTURE)) picture_ = eng::load_texture(PICTURE);
}

void StripPanel::_draw() {
    if (!picture_) return;
    const eng::Vec2 src = picture_->get_size();
    const eng::Vec2 size = get_size();
    // Corners shrink when the box is too small for two of them. A box 6 by 20 gives c = 3, so the
    // columns start at 0, 3 and 3.
    const float c = std::min({SLICE, size.x / 2.0f, size.y / 2.0f});
    // Columns and rows of the picture and of the box: corner, stretched middle, corner.
    const float sx[4] = {0.0f, SLICE, src.x - SLICE, src.x};
    const float sy[4] = {0.0f, SLICE, src.y - SLICE, src.y};
    const float dx[4] = {0.0f, c, size.x - c, size.x};
    const float dy[4] = {0.0f, c, size.y - c, size.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const eng::Rect2 to{{dx[col], dy[row]}, {dx[col + 1] - dx[col], dy[row + 1] - dy[row]}};
            const eng::Rect2 from{{sx[col], sy[row]}, {sx[col + 1] - sx[col], sy[row + 1] - sy[row]}};
            // Skips slices squeezed to nothing, such as that middle column.
            if (to.has_area()) draw_texture_rect_region(picture_, to, from);
        }
}

}  // namespace game
