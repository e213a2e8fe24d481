#pragma once
// StaffProjectileVisual: the animated drawn look of a staff shot (fire, water, earth or
// lightning), pointing along the node's +x axis (the shot's direction once the shot is turned):
// its front tip 9 to 11 px ahead of the origin, its tail 12 to 20 px behind, drawn above its
// parent. `intensity` multiplies the opacity of the main layers. Redrawn every frame.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Node2D.h"

namespace game {

class StaffProjectileVisual : public eng::Node2D {
public:
    static constexpr int DRAW_ORDER = 3;
    enum class Element { Fire, Water, Earth, Lightning };

    explicit StaffProjectileVisual(std::string name = "Visual");

    Element element = Element::Fire;
    float intensity = 1.0f;

    // "fire", "water", "earth" or "lightning"; anything else keeps the current element.
    void set_element(const std::string& name);
    double clock() const { return clock_; }

    void _process(double delta) override;
    void _draw() override;

    // The main layers' colours, back to front, as drawn at intensity 1 (for tests).
    static const eng::Color* main_colours(Element e, int& count);

private:
    eng::Color main(eng::Color c) const { return {c.r, c.g, c.b, c.a * intensity}; }
    void draw_fire();
    void draw_water();
    void draw_earth();
    void draw_lightning();

    double clock_ = 0.0;
};

}  // namespace game
