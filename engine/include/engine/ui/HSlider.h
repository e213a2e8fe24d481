#pragma once
// A horizontal slider: a track, its filled part and a grabber. A pointer press sets the value
// at the pointer and drags it; left and right step it while focused.
#include "engine/ui/Range.h"
#include "engine/ui/StyleBox.h"

namespace eng {

class HSlider : public Range {
public:
    HSlider();
    explicit HSlider(std::string name);

    void set_editable(bool on) { editable_ = on; }
    bool is_editable() const { return editable_; }
    // The value a pointer at local x would give (snapped and clamped).
    double value_at(float local_x) const;

    StyleBox track_style;
    StyleBox fill_style;
    Color grabber_color{0.86f, 0.92f, 0.88f, 1.0f};
    Color grabber_focus_color{1.0f, 1.0f, 0.8f, 1.0f};
    float grabber_width = 4.0f;

    Vec2 _get_minimum_size() const override { return {24, 8}; }
    void _gui_input(InputEvent& ev) override;
    void _draw() override;

protected:
    void _on_focus_changed() override { queue_redraw(); }

private:
    void init();
    bool dragging_ = false;
    bool editable_ = true;
};

}  // namespace eng
