#pragma once
// The picture behind the title screen: a torch-lit stretch of dungeon floor under a wall, a
// vignette, and a few embers drifting up. It takes no input and its motion depends only on the
// frames it has run.
//
// Its nodes, drawn in this order:
//   Stone (cached): the floor, the wall and the wall's shadow
//   GlowLeft, GlowRight (cached): each torch's glow, pulsed by the flames through its scale
//   Flames: the two torches and the embers (the only drawing made anew each frame)
//   Vignette (cached): darkens the edges over everything under it
// The still parts are recorded into pictures once for the window's size and shown from them on
// every frame, so the title costs about what a room costs.
#include "engine/render/Node2D.h"

namespace game {

class MainMenuBackdrop : public eng::Node2D {
public:
    MainMenuBackdrop();
};

}  // namespace game
