/*
 * Supplies a PCG32 generator with range helpers, one shared generator, seeds drawn from system
 * entropy, and a string hash. The range helpers draw through next_u32, so the same seed and the
 * same sequence of calls repeat the same values. The shared generator starts from a fixed seed and
 * stays reproducible until it is reseeded.
 */
#include "engine/math/Random.h"

#include <atomic>
#include <chrono>
#include <random>

namespace eng {

void Pcg32::set_seed(uint64_t seed, uint64_t stream) {
    seed_ = seed;
    state_ = 0;
    // The increment has to be odd for the generator to run through its full period of 2^64 states.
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
    // The mask turns the left shift into 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

uint32_t Pcg32::bounded(uint32_t bound) {
    if (bound == 0) return 0;
    // This is 2^32 mod bound. Dropping draws below it leaves a whole multiple of bound, so each
    // remainder is equally likely: for bound 10 the threshold is 6, and 6..4294967295 holds
    // exactly 429496729 tens.
    uint32_t threshold = (-bound) % bound;
    for (;;) {
        uint32_t r = next_u32();
        if (r >= threshold) return r % bound;
    }
}

int64_t Pcg32::randi_range(int64_t from, int64_t to) {
    if (from > to) std::swap(from, to);
    // Unsigned subtraction gives the right distance even where to - from would overflow int64_t.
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

// The divisor is the largest possible draw, so both 0.0 and exactly 1.0 can come out.
double Pcg32::randf() { return static_cast<double>(next_u32()) / 4294967295.0; }

double Pcg32::randf_range(double from, double to) { return from + (to - from) * randf(); }

Pcg32& global_rng() {
    static Pcg32 rng(kFixedGlobalSeed);
    return rng;
}

namespace {

// One step of the splitmix64 finaliser: spreads every input bit over the whole word.
uint64_t mix64(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

uint64_t entropy_seed() {
    static std::atomic<uint64_t> calls{0};
    uint64_t from_os = 0;
    try {
        std::random_device device;
        from_os = (uint64_t{device()} << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock and the counter below still differ between starts.
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    uint64_t seed = mix64(from_os ^ mix64(static_cast<uint64_t>(now.count())));
    // The call count goes into the top 16 bits, so calls that read equal clock values still mix
    // different input.
    seed = mix64(seed ^ static_cast<uint64_t>(ticks.count()) ^ (calls.fetch_add(1) << 48));
    return seed;
}

uint64_t seed_global_rng_from_entropy() {
    const uint64_t seed = entropy_seed();
    global_rng().set_seed(seed);
    return seed;
}

// Wraps modulo 2^32; the text "a" gives 5381 * 33 + 97 = 177670.
uint32_t hash32(std::string_view text) {
    uint32_t h = 5381u;
    for (unsigned char c : text) h = h * 33u + c;
    return h;
}

}  // namespace eng
