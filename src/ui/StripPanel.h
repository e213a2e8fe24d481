#pragma once
// The weapon strip's panel on the HUD: a box drawn from one small picture in nine slices (the
// corners kept, the edges and the middle stretched), holding the strip's row of cells inside a
// padding. It lets the pointer through; only its cells take presses.
#include "engine/render/Texture.h"
#include "engine/ui/PanelContainer.h"

namespace game {

class StripPanel : public eng::PanelContainer {
public:
    static constexpr const char* PICTURE = "assets/sprites/ui/hud/strip_panel.png";
    static constexpr float SLICE = 4.0f;    // the picture's corner size
    static constexpr float PADDING = 2.0f;  // between the edge and the cells

    explicit StripPanel(std::string name = "StripPanel");

    void _draw() override;

private:
    eng::TextureRef picture_;
};

}  // namespace game
