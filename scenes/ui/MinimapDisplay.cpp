#include "scenes/ui/MinimapDisplay.h"

#include "engine/os/View.h"

namespace game {

namespace {
constexpr int MINIMAP_LAYER = 70;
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
    auto* display = layer->add_child_new<MinimapDisplay>();
    display->position = {float(eng::kLogicalWidth) - 8.0f - MinimapDisplay::WIDTH, 6.0f};
    return layer;
}

}  // namespace game
