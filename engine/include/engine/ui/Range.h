#pragma once
// A value between a minimum and a maximum, snapped to a step: the base of sliders, scroll bars
// and progress bars. `value_changed` fires only when the value really changes.
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

namespace eng {

class Range : public Control {
public:
    using Control::Control;

    void set_min(double v);
    void set_max(double v);
    // 0 turns snapping off.
    void set_step(double v);
    // The part of the range that one view shows (scroll bars); the value stays <= max - page.
    void set_page(double v);
    double get_min() const { return min_; }
    double get_max() const { return max_; }
    double get_step() const { return step_; }
    double get_page() const { return page_; }
    double get_value() const { return value_; }
    // Snaps and clamps; notifies when the result differs from the present value.
    void set_value(double v);
    void set_value_no_signal(double v);
    // The value's place between min and max - page, 0 to 1.
    double get_as_ratio() const;
    void set_as_ratio(double r);
    // What set_value would store for `v`.
    double snapped(double v) const;

    Signal<double> value_changed;

protected:
    virtual void _value_changed() { queue_redraw(); }

private:
    bool store(double v);

    double min_ = 0.0, max_ = 100.0, step_ = 1.0, page_ = 0.0, value_ = 0.0;
};

}  // namespace eng
