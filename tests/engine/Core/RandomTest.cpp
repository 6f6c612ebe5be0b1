// The seeded random source: the exact draws a seed gives on every standard library, the range bounds, and
// an even spread over a range's values.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Core/Random.h"

using Engine::Random;
using ::testing::ElementsAreArray;

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

struct SeedCase {
    std::uint64_t seed;
    std::array<int, 6> digits;   // Range(0, 10)
    std::array<int, 3> wide;     // Range(INT_MIN, INT_MAX)
    std::array<float, 4> floats; // Range(-1, 3)
};

// A seed names one game: these literals are the draws every build must give, native and web alike.
const SeedCase kSeeds[] = {
    {0, {1, 9, 0, 5, 5, 0}, {564910066, -328262076, 1469997718}, {2.62520576f, 0.69259274f, 1.62210333f, 2.72172451f}},
    {1, {1, 1, 4, 0, 3, 9}, {-125618635, -1827830535, 299991218}, {1.54092491f, -0.642187357f, 1.22471559f, 2.15860796f}},
    {42, {7, 6, 7, 1, 9, 0}, {320277016, -545943175, -971203339}, {0.561083436f, -0.950469017f, 1.09482229f, 1.74108517f}},
    {0xDEADBEEF, {7, 7, 3, 0, 3, 7}, {-1527440907, 2037265497, -485031445}, {2.73659611f, 2.38254023f, 1.05036724f, -0.192434028f}},
};

std::vector<int> Draw(Random& random, const SeedCase& c, std::vector<float>& floats) {
    std::vector<int> ints;
    for (std::size_t i = 0; i < c.digits.size(); ++i) ints.push_back(random.Range(0, 10));
    for (std::size_t i = 0; i < c.wide.size(); ++i) ints.push_back(random.Range(kIntMin, kIntMax));
    for (std::size_t i = 0; i < c.floats.size(); ++i) floats.push_back(random.Range(-1.0f, 3.0f));
    return ints;
}

TEST(RandomTest, ASeedGivesTheSameDrawsOnEveryStandardLibrary) {
    Random reused(999);
    for (int i = 0; i < 17; ++i) reused.Range(0, 100);
    for (const SeedCase& c : kSeeds) {
        SCOPED_TRACE(c.seed);
        std::vector<int> expected(c.digits.begin(), c.digits.end());
        expected.insert(expected.end(), c.wide.begin(), c.wide.end());
        // Exact float equality on purpose: the draws are bits, not measurements.
        Random fresh(c.seed);
        std::vector<float> floats;
        EXPECT_THAT(Draw(fresh, c, floats), ElementsAreArray(expected));
        EXPECT_THAT(floats, ElementsAreArray(c.floats));
        // Seeding a used source starts the seed's sequence over, whatever was drawn before.
        reused.Seed(c.seed);
        floats.clear();
        EXPECT_THAT(Draw(reused, c, floats), ElementsAreArray(expected));
        EXPECT_THAT(floats, ElementsAreArray(c.floats));
    }
}

struct IntRangeCase {
    int min;
    int maxExclusive;
};

TEST(RandomTest, IntegersStayInsideTheHalfOpenRangeAndReachBothEnds) {
    const IntRangeCase cases[] = {{0, 2}, {-3, 4}, {5, 6}, {kIntMax - 3, kIntMax}, {kIntMin, kIntMin + 3}};
    Random random(11);
    for (const IntRangeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        int lowest = kIntMax;
        int highest = kIntMin;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, c.min);
        EXPECT_EQ(highest, c.maxExclusive - 1);
    }
}

TEST(RandomTest, EmptyRangesGiveTheirMinimumWithoutDrawing) {
    Random random(5);
    Random untouched(5);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, -2), 4);
    EXPECT_EQ(random.Range(kIntMax, kIntMin), kIntMax);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(2.5f, -1.0f), 2.5f);
    EXPECT_EQ(random.Range(0, 1000), untouched.Range(0, 1000));
}

TEST(RandomTest, FloatsStayInsideTheClosedRange) {
    struct FloatRangeCase {
        float min;
        float max;
    };
    const FloatRangeCase cases[] = {{0.0f, 1.0f}, {-1.0f, 3.0f}, {1e-7f, 2e-7f}, {-1e30f, 1e30f}, {0.1f, 0.1000001f}};
    Random random(23);
    for (const FloatRangeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        for (int i = 0; i < 20000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
        }
    }
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

// Counts per bucket against an even share; the seed is fixed, so the bound is loose and cannot flake.
void ExpectEvenBuckets(const std::vector<int>& counts, int draws) {
    const double share = static_cast<double>(draws) / static_cast<double>(counts.size());
    for (std::size_t b = 0; b < counts.size(); ++b) {
        SCOPED_TRACE(b);
        EXPECT_NEAR(counts[b], share, share * 0.05);
    }
}

TEST(RandomTest, DrawsSpreadEvenlyOverTheRange) {
    constexpr int kDraws = 120000;
    Random random(2024);
    {
        std::vector<int> counts(10, 0);
        for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 10))];
        ExpectEvenBuckets(counts, kDraws);
    }
    {
        // A span of three quarters of 2^32: reducing 32 raw bits by a remainder would draw its lowest third
        // twice as often as the others.
        constexpr std::int64_t kSpan = 3LL << 30;
        const int min = kIntMin;
        const int max = static_cast<int>(kIntMin + kSpan);
        std::vector<int> thirds(3, 0);
        for (int i = 0; i < kDraws; ++i) {
            const std::int64_t offset = static_cast<std::int64_t>(random.Range(min, max)) - min;
            ++thirds[static_cast<std::size_t>(offset / (kSpan / 3))];
        }
        ExpectEvenBuckets(thirds, kDraws);
    }
    {
        std::vector<int> tenths(10, 0);
        for (int i = 0; i < kDraws; ++i) {
            const float v = random.Range(2.0f, 7.0f);
            ++tenths[std::min<std::size_t>(9, static_cast<std::size_t>((v - 2.0f) * 2.0f))];
        }
        ExpectEvenBuckets(tenths, kDraws);
    }
}

}  // namespace
