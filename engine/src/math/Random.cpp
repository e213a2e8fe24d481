#include "engine/math/Random.h"

namespace eng {

void Pcg32::set_seed(uint64_t seed, uint64_t stream) {
    seed_ = seed;
    state_ = 0;
    inc_ = (stream << 1u) | 1u;
    next_u32();
    state_ += seed;
    next_u32();
}

uint32_t Pcg32::next_u32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

uint32_t Pcg32::bounded(uint32_t bound) {
    if (bound == 0) return 0;
    uint32_t threshold = (-bound) % bound;
    for (;;) {
        uint32_t r = next_u32();
        if (r >= threshold) return r % bound;
    }
}

int64_t Pcg32::randi_range(int64_t from, int64_t to) {
    if (from > to) std::swap(from, to);
    uint64_t span = static_cast<uint64_t>(to) - static_cast<uint64_t>(from);
    if (span < 0xFFFFFFFFULL) return from + static_cast<int64_t>(bounded(static_cast<uint32_t>(span + 1)));
    // Wide ranges: rejection sampling on 64 bits.
    uint64_t limit = span == UINT64_MAX ? UINT64_MAX : UINT64_MAX - (UINT64_MAX % (span + 1)) - 1;
    for (;;) {
        uint64_t r = (static_cast<uint64_t>(next_u32()) << 32) | next_u32();
        if (span == UINT64_MAX) return from + static_cast<int64_t>(r);
        if (r <= limit) return from + static_cast<int64_t>(r % (span + 1));
    }
}

double Pcg32::randf() { return static_cast<double>(next_u32()) / 4294967295.0; }

double Pcg32::randf_range(double from, double to) { return from + (to - from) * randf(); }

Pcg32& global_rng() {
    static Pcg32 rng(0x5eed5eedULL);
    return rng;
}

uint32_t hash32(std::string_view text) {
    uint32_t h = 5381u;
    for (unsigned char c : text) h = h * 33u + c;
    return h;
}

}  // namespace eng
