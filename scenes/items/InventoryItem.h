#pragma once
// InventoryItem: one cell of the HUD's weapon strip (scene "scenes/items/InventoryItem"), a
// picture control that shows a carried weapon's picture, with the child "Frame" that marks the
// selected cell. A deselected cell is greyed; the HUD routes the cell's pointer input.
#include "engine/render/Texture.h"
#include "engine/ui/TextureRect.h"

namespace game {

class InventoryItem : public eng::TextureRect {
public:
    static constexpr const char* SCENE_PATH = "scenes/items/InventoryItem";
    static constexpr const char* FRAME_PICTURE = "assets/sprites/ui/hud/cell_frame.png";
    static constexpr float SIZE = 20.0f;  // the frame's size; the weapon's 16 px picture sits in it
    static constexpr eng::Color DESELECTED_TINT{0.72f, 0.72f, 0.72f, 1.0f};

    InventoryItem();

    void initialize(eng::TextureRef texture);
    // Shows the frame and draws the cell in full colour.
    void select();
    // Hides the frame and greys the cell.
    void deselect();

    eng::TextureRect* frame() const;
    bool is_selected() const;
};

}  // namespace game
