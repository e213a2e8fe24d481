#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// PCG32 (XSH-RR output, 64-bit state). Deterministic on every platform.
class Pcg32 {
public:
    static constexpr uint64_t kDefaultStream = 1442695040888963407ULL;

    explicit Pcg32(uint64_t seed = 0, uint64_t stream = kDefaultStream) { set_seed(seed, stream); }
    void set_seed(uint64_t seed, uint64_t stream = kDefaultStream);
    uint64_t get_seed() const { return seed_; }
    uint64_t get_state() const { return state_; }

    uint32_t next_u32();
    // Uniform in [0, bound) without bias; bound 0 gives 0.
    uint32_t bounded(uint32_t bound);
    // Uniform whole number in [from, to]; the ends may come in either order.
    int64_t randi_range(int64_t from, int64_t to);
    // Uniform real in [0, 1].
    double randf();
    // Uniform real in [from, to].
    double randf_range(double from, double to);
    // Index into a non-empty collection of `size` elements.
    size_t pick_index(size_t size) { return size == 0 ? 0 : bounded(static_cast<uint32_t>(size)); }

    template <class T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[bounded(static_cast<uint32_t>(i))]);
    }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
    uint64_t seed_ = 0;
};

// The one process-wide generator for draws that are not seeded per floor or room. It starts from
// kFixedGlobalSeed, so tests and scripted runs draw the same every time; the game reseeds it from
// seed_global_rng_from_entropy() once at start-up.
inline constexpr uint64_t kFixedGlobalSeed = 0x5eed5eedULL;
Pcg32& global_rng();

// A seed that differs from one call (and one process) to the next: the operating system's
// entropy mixed with the wall clock and a call counter.
uint64_t entropy_seed();
// Reseeds the process-wide generator with entropy_seed(); returns the seed it used.
uint64_t seed_global_rng_from_entropy();

// The fixed 32-bit text hash (djb2 over the UTF-8 bytes: h = h * 33 + byte, from 5381).
uint32_t hash32(std::string_view text);

}  // namespace eng
