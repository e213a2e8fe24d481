#include "scenes/ui/MinimapDisplay.h"

#include <algorithm>

#include "engine/os/View.h"
#include "engine/ui/Label.h"
#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"

namespace game {

namespace {
constexpr int MINIMAP_LAYER = 70;
constexpr float MARGIN_RIGHT = 8.0f;
constexpr float TOP = 6.0f;
}  // namespace

void MinimapDisplay::_process(double) {
    if (_label_written) return;
    _label_written = true;
    if (auto* label = dynamic_cast<eng::Label*>(get_parent() ? get_parent()->get_node("FloorLabel") : nullptr))
        label->set_text("FLOOR " + std::to_string(std::max(1, SavedData::get().num_floor)));
}

void MinimapDisplay::_draw() {
    draw_rect({0, 0, WIDTH, HEIGHT}, theme::MINIMAP_FILL);
    draw_rect({0.5f, 0.5f, WIDTH - 1, HEIGHT - 1}, theme::MINIMAP_EDGE, false, 1.0f);
    draw_string({6, 18}, "mapping\u2026", 8, theme::MINIMAP_TEXT);
}

std::unique_ptr<eng::CanvasLayer> make_minimap_layer() {
    auto layer = std::make_unique<eng::CanvasLayer>("Minimap");
    layer->layer = MINIMAP_LAYER;
    layer->hide();
    const float left = float(eng::kLogicalWidth) - MARGIN_RIGHT - MinimapDisplay::WIDTH;
    auto* display = layer->add_child_new<MinimapDisplay>();
    display->position = {left, TOP};
    auto* label = layer->add_child_new<eng::Label>("FloorLabel");
    label->set_font_size(7);
    label->set_font_color(theme::MINIMAP_FLOOR_LABEL);
    label->set_horizontal_alignment(eng::HAlign::Right);
    label->set_position({left, TOP + MinimapDisplay::HEIGHT + 1});
    label->set_size({MinimapDisplay::WIDTH, 9});
    return layer;
}

}  // namespace game
