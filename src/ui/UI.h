#pragma once
// The heads-up display layer of the in-run scene. It carries the dash bar that the in-run
// controller adds to it; the health bar and weapon strip come with the HUD proper.
#include "engine/render/CanvasLayer.h"

namespace game {

class UI : public eng::CanvasLayer {
public:
    static constexpr int LAYER = 80;  // under the in-run overlay
    UI() : eng::CanvasLayer("UI") { layer = LAYER; }
};

}  // namespace game
