/*
 * Reads the held value as the wanted type and gives back the caller's default when the types do
 * not fit. Only integers and reals convert into each other; a bool is not taken as a number, nor a
 * number as text.
 */
#include "engine/core/Variant.h"

namespace eng {

bool Variant::to_bool(bool def) const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return def;
}
int64_t Variant::to_int(int64_t def) const {
    if (auto* i = std::get_if<int64_t>(&v_)) return *i;
    // The fraction is cut off: 2.9 gives 2 and -2.9 gives -2.
    if (auto* d = std::get_if<double>(&v_)) return static_cast<int64_t>(*d);
    return def;
}
double Variant::to_real(double def) const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    return def;
}
std::string Variant::to_string(const std::string& def) const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return def;
}
Vec2 Variant::to_vec2(Vec2 def) const {
    if (auto* p = std::get_if<Vec2>(&v_)) return *p;
    return def;
}
Color Variant::to_color(Color def) const {
    if (auto* c = std::get_if<Color>(&v_)) return *c;
    return def;
}

}  // namespace eng
