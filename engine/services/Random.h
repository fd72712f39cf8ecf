#pragma once
// The game's random source: xoshiro256** seeded through splitmix64, so a seed gives the same
// values on every platform and standard library. Seed 1 at start and after the Process reset.
// Main thread only.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::int64_t seed);
    // An integer in [a, b), uniform; a when a >= b.
    static int Range(int a, int b);
    // A float in [a, b], both ends included; a when a >= b.
    static float Range(float a, float b);
    // A float in [0, 1], both ends included.
    static float Value();
    // The next raw 64 random bits.
    static std::uint64_t NextBits();

    static constexpr std::int64_t kDefaultSeed = 1;
};

}  // namespace engine
