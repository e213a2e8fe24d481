#pragma once
// A point light: its texture (a soft radial gradient when none is given) scaled to cover
// `range` pixels around the light, tinted by `color` x `energy`, lights up the darkness of its
// canvas (see CanvasModulate). On a canvas without darkness it adds that tinted glow over what
// the canvas drew, each channel capped at white.
#include "engine/render/Node2D.h"

namespace eng {

class PointLight2D : public Node2D {
public:
    using Node2D::Node2D;

    bool enabled = true;
    Color color{1, 1, 1, 1};
    float energy = 1.0f;
    float range = 48.0f;  // radius in pixels covered by the texture
    Vec2 offset;
    TextureRef texture;

    // The texture drawn: `texture`, or the shared default gradient.
    const TextureRef& light_texture() const;
    static const TextureRef& default_texture();
};

}  // namespace eng
