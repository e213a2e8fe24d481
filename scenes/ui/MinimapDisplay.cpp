#include "scenes/ui/MinimapDisplay.h"

#include <algorithm>

#include "engine/os/View.h"
#include "engine/ui/Label.h"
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
    draw_rect({0, 0, WIDTH, HEIGHT}, {0.03f, 0.04f, 0.045f, 0.82f});
    draw_rect({0.5f, 0.5f, WIDTH - 1, HEIGHT - 1}, {0.25f, 0.28f, 0.3f, 0.85f}, false, 1.0f);
    draw_string({6, 18}, "mapping\u2026", 8, {0.65f, 0.68f, 0.7f, 1.0f});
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
    label->set_font_color({0.72f, 0.78f, 0.74f, 1.0f});
    label->set_horizontal_alignment(eng::HAlign::Right);
    label->set_position({left, TOP + MinimapDisplay::HEIGHT + 1});
    label->set_size({MinimapDisplay::WIDTH, 9});
    return layer;
}

}  // namespace game
