// Curves built from keys in any order: keys at one time keep the order they were given, so a step reads
// the same on every build.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <vector>

#include "engine/Math/AnimationCurve.h"

using Engine::AnimationCurve;
using Key = AnimationCurve::Key;

namespace {

// Long enough that the sort partitions rather than inserting, which is where equal keys get reordered.
std::vector<Key> StepsGivenLastFirst(int steps) {
    std::vector<Key> keys;
    for (int i = steps - 1; i >= 0; --i) {
        keys.push_back({static_cast<float>(i), static_cast<float>(10 * i), 0, 0});
        keys.push_back({static_cast<float>(i), static_cast<float>(10 * i + 1), 0, 0});
        keys.push_back({static_cast<float>(i), static_cast<float>(10 * i + 2), 0, 0});
    }
    return keys;
}

TEST(AnimationCurveTest, KeysAtOneTimeKeepTheirGivenOrder) {
    constexpr int kSteps = 40;
    const AnimationCurve curve(StepsGivenLastFirst(kSteps));
    std::vector<float> values;
    for (const Key& k : curve.Keys()) values.push_back(k.value);
    std::vector<float> expected;
    for (int i = 0; i < kSteps; ++i)
        for (int k = 0; k < 3; ++k) expected.push_back(static_cast<float>(10 * i + k));
    EXPECT_THAT(values, ::testing::ElementsAreArray(expected));
    // At a step's own time the curve stands on the last key given for it, and just before on the first.
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 72.0f);
    EXPECT_NEAR(curve.Evaluate(6.999f), 70.0f, 1e-3f);
}

TEST(AnimationCurveTest, AnAddedKeyGoesAfterTheKeysAlreadyAtItsTime) {
    AnimationCurve curve({{1, 5, 0, 0}, {0, 0, 0, 0}, {2, 9, 0, 0}});
    curve.AddKey({1, 6, 0, 0});
    std::vector<float> values;
    for (const Key& k : curve.Keys()) values.push_back(k.value);
    EXPECT_THAT(values, ::testing::ElementsAre(0, 5, 6, 9));
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 6.0f);
}

}  // namespace
