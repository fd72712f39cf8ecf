#include "engine/services/Random.h"

#include <algorithm>

#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

struct Generator {
    std::uint64_t s[4];

    void Seed(std::uint64_t seed) {
        // splitmix64 spreads any seed (0 included) over the whole state.
        for (auto& word : s) {
            std::uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            word = z ^ (z >> 31);
        }
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& G() {
    static Generator generator = [] {
        Generator g;
        g.Seed(std::uint64_t(Random::kDefaultSeed));
        return g;
    }();
    return generator;
}

}  // namespace

ENGINE_ON_RESET(Random) { Random::InitState(Random::kDefaultSeed); }

void Random::InitState(std::int64_t seed) { G().Seed(std::uint64_t(seed)); }

std::uint64_t Random::NextBits() { return G().Next(); }

int Random::Range(int a, int b) {
    if (a >= b) return a;
    const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a));
    // Reject the top values that would make the modulo uneven.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do {
        x = G().Next();
    } while (x >= limit);
    return int(std::int64_t(a) + std::int64_t(x % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    constexpr float kMax = float((1u << 24) - 1);
    return float(G().Next() >> 40) / kMax;
}

float Random::Range(float a, float b) {
    if (!(a < b)) return a;
    // Rounding may step one ulp past an end; clamp so both ends hold.
    return std::clamp(a + (b - a) * Value(), a, b);
}

}  // namespace engine
