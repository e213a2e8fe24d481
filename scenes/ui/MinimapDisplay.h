#pragma once
// The minimap: the layer "Minimap" of the in-run scene holds the drawing `MinimapDisplay` and
// the label "FloorLabel" beside it. The in-run controller shows and hides the layer.
//
// This is the display's shell: it frames the map's place and says that the floor is still
// being mapped; the floor plan itself comes with the minimap proper.
#include <memory>

#include "engine/render/CanvasLayer.h"
#include "engine/render/Node2D.h"

namespace game {

class MinimapDisplay : public eng::Node2D {
public:
    static constexpr float WIDTH = 116.0f;
    static constexpr float HEIGHT = 70.0f;

    MinimapDisplay() : eng::Node2D("MinimapDisplay") {}
    // Writes "FLOOR %d" into the sibling "FloorLabel" on the first frame.
    void _process(double delta) override;
    void _draw() override;

private:
    bool _label_written = false;
};

// The "Minimap" layer with its display and floor label, hidden at start.
std::unique_ptr<eng::CanvasLayer> make_minimap_layer();

}  // namespace game
