#pragma once
// The moving part of the title's backdrop: two wall torches flickering through their frames
// under a pulsing glow, and embers drifting up from the floor, swaying and flickering as they
// rise, drawn anew each frame over the backdrop's stone. The glows are cached pictures of their
// own (drawn under the torches) that the flames place and pulse.
#include <vector>

#include "engine/render/CachedGroup2D.h"
#include "engine/render/Node2D.h"
#include "engine/render/Texture.h"

namespace game {

class MainMenuFlames : public eng::Node2D {
public:
    MainMenuFlames();

    static constexpr int kTorchCount = 2;
    // The glow picture of torch `i`, pulsed from here on.
    void set_glow(int i, eng::CachedGroup2D* glow);

    void _process(double delta) override;
    void _draw() override;

private:
    struct Ember {
        eng::Vec2 pos;
        float speed;
        float phase;
        float size;
    };
    void place_glows();

    eng::TextureRef torch_;
    eng::NodeRef<eng::CachedGroup2D> glows_[kTorchCount];
    std::vector<Ember> embers_;
    double time_ = 0.0;
};

}  // namespace game
