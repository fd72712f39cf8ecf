// The seedable random source.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/ResetRegistry.h"
#include "engine/services/Random.h"

using namespace engine;

namespace {

class RandomTest : public ::testing::Test {
protected:
    // Puts the generator, whose state is shared by the whole process, back to a known start, so no
    // test depends on the seed or draws of the one before it.
    void SetUp() override { Random::InitState(Random::kDefaultSeed); }
};

std::vector<int> Draw(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(0, 1000000));
    return out;
}

TEST_F(RandomTest, ASeedGivesTheSameSequenceEverywhere) {
    Random::InitState(42);
    auto first = Draw(100);
    Random::InitState(42);
    EXPECT_EQ(Draw(100), first);
    Random::InitState(43);
    EXPECT_NE(Draw(100), first);

    // The generator is our own, so these hold on every platform and library.
    Random::InitState(1);
    EXPECT_EQ(Draw(3), (std::vector<int>{79557, 540522, 690900}));

    // The restart reset goes back to seed 1.
    Random::InitState(99);
    // Seed 99 is set first so that a restart that left the generator alone would fail the next
    // check.
    ResetRegistry::Restart();
    EXPECT_EQ(Draw(3), (std::vector<int>{79557, 540522, 690900}));
}

TEST_F(RandomTest, IntRangeIsHalfOpenAndCoversEveryValue) {
    std::set<int> seen;
    // The seed is fixed, so whether 2000 draws meet all seven values, -3 to 3, does not vary
    // between runs.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives its first argument: Range(7, 2) is 7.
    EXPECT_EQ(Random::Range(7, 2), 7);
    EXPECT_EQ(Random::Range(9, 10), 9);
    // This range spans 2^32 - 1 values, more than an int can hold, so a signed difference would
    // overflow.
    for (int i = 0; i < 100; ++i) ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(-0.1f, 0.3f);
        ASSERT_GE(v, -0.1f);
        ASSERT_LE(v, 0.3f);
        float u = Random::Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(3.f, 1.f), 3.f);
}

}  // namespace
