#pragma once
// The picture behind the title screen: a torch-lit stretch of dungeon floor under a wall, a
// vignette, and a few embers drifting up. Drawn in code from the shared tile set and the torch
// frames; it takes no input and its motion depends only on the frames it has run.
#include <vector>

#include "engine/render/Node2D.h"
#include "engine/render/Texture.h"

namespace game {

class MainMenuBackdrop : public eng::Node2D {
public:
    MainMenuBackdrop();

    void _process(double delta) override;
    void _draw() override;

private:
    struct Ember {
        eng::Vec2 pos;
        float speed;
        float phase;
        float size;
    };
    void draw_floor();
    void draw_wall();
    void draw_torch(eng::Vec2 at, int frame);
    void draw_vignette();

    eng::TextureRef tiles_;
    eng::TextureRef torch_;
    std::vector<Ember> embers_;
    double time_ = 0.0;
};

}  // namespace game
