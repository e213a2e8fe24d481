/*
 * Keeps a value within limits, on a step grid and short of the page size. Setters pass through
 * store(), so a changed limit corrects the value at once, and the signal fires only on a real
 * change.
 */
#include "engine/ui/Range.h"

#include <algorithm>
#include <cmath>

namespace eng {

double Range::snapped(double v) const {
    if (step_ > 0.0) {
        // Steps count from the minimum: with min 1 and step 2, 4.2 becomes 5.
        v = min_ + std::round((v - min_) / step_) * step_;
        // Keep decimal steps tidy (0.1 * 3 is not 0.3).
        double digits = std::pow(10.0, std::max(0.0, std::ceil(-std::log10(step_)) + 2.0));
        v = std::round(v * digits) / digits;
    }
    // A page of 20 on 0 to 100 limits the value to 80.
    double top = std::max(min_, max_ - page_);
    return std::clamp(v, min_, top);
}

bool Range::store(double v) {
    double s = snapped(v);
    if (s == value_) return false;
    value_ = s;
    _value_changed();
    return true;
}

void Range::set_value(double v) {
    if (store(v)) value_changed.emit(value_);
}

void Range::set_value_no_signal(double v) {
    // _value_changed() still runs; only the signal is left out.
    store(v);
}

void Range::set_min(double v) {
    min_ = v;
    if (max_ < min_) max_ = min_;
    set_value(value_);
    queue_redraw();
}

void Range::set_max(double v) {
    max_ = std::max(v, min_);
    set_value(value_);
    queue_redraw();
}

void Range::set_step(double v) {
    step_ = std::max(0.0, v);
    set_value(value_);
}

void Range::set_page(double v) {
    page_ = std::max(0.0, v);
    set_value(value_);
    queue_redraw();
}

double Range::get_as_ratio() const {
    // A page that fills the range leaves no span, so the ratio is 0 instead of a division by zero.
    double span = max_ - page_ - min_;
    return span > 0 ? std::clamp((value_ - min_) / span, 0.0, 1.0) : 0.0;
}

void Range::set_as_ratio(double r) {
    set_value(min_ + (max_ - page_ - min_) * std::clamp(r, 0.0, 1.0));
}

}  // namespace eng
