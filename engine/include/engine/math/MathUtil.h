#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTau = 2.0 * kPi;

// A float's bits, to compare values exactly (signed zeros and NaNs told apart). Written out
// rather than through <bit>, which not every standard library we build with offers yet.
inline uint32_t float_bits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Rounds halves away from zero (2.5 -> 3, -2.5 -> -3), as the game's formulas expect.
inline double round_half_away(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }
inline int64_t round_to_int(double v) { return static_cast<int64_t>(round_half_away(v)); }

template <class T>
constexpr T lerp(T a, T b, double t) {
    return static_cast<T>(a + (b - a) * t);
}
template <class T>
constexpr T clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline double move_toward(double from, double to, double delta) {
    return std::fabs(to - from) <= delta ? to : from + (to > from ? delta : -delta);
}
inline constexpr double deg_to_rad(double d) { return d * kPi / 180.0; }
inline constexpr double rad_to_deg(double r) { return r * 180.0 / kPi; }
// Wraps an angle into (-pi, pi].
inline double wrap_angle(double a) {
    a = std::fmod(a + kPi, kTau);
    if (a <= 0.0) a += kTau;
    return a - kPi;
}
// Shortest signed difference from `from` to `to`.
inline double angle_difference(double from, double to) { return wrap_angle(to - from); }
inline double lerp_angle(double from, double to, double t) { return from + angle_difference(from, to) * t; }
// Floored modulo: the result has the sign of `b`.
inline double fposmod(double a, double b) {
    double r = std::fmod(a, b);
    return (r < 0.0) != (b < 0.0) && r != 0.0 ? r + b : r;
}
inline int64_t posmod(int64_t a, int64_t b) {
    int64_t r = a % b;
    return (r < 0) != (b < 0) && r != 0 ? r + b : r;
}
inline bool is_equal_approx(double a, double b, double eps = 1e-5) { return std::fabs(a - b) <= eps; }
// Decibels <-> linear amplitude.
inline double db_to_linear(double db) { return std::pow(10.0, db / 20.0); }
inline double linear_to_db(double lin) { return lin > 0.0 ? 20.0 * std::log10(lin) : -80.0; }

}  // namespace eng
