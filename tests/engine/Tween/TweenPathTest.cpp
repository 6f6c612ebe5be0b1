// Bezier path tweens: exact ends, uniform speed along uneven curves, local space and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Testing/Harness.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

class TweenPathTest : public ::testing::Test {
protected:
    Testing::Harness h;
    SceneObject* cube = SceneObject::Create("Cube");
    Transform& tf = cube->GetTransform();
};

// Two segments whose control points bunch the curve parameter at the start of the first and the end of
// the second: stepping the raw parameter evenly would change speed by more than ten times.
const std::vector<Vector3> kUnevenPath = {
    {0.2f, 0, 0}, {10, 0, 0}, {10, 8, 0},
    {10, 16, 0}, {0, 9.8f, 0}, {0, 10, 0},
};

TEST_F(TweenPathTest, StartsWhereTheTransformIsAndEndsExactlyOnTheLastPoint) {
    tf.SetPosition({1, 1, 1});
    int completions = 0;
    Tweens::Path(tf, {{1, 5, 1}, {5, 5, 1}, {5, 1, 2}}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    h.Step(1);
    EXPECT_LT(glm::distance(tf.Position(), Vector3(1, 1, 1)), 0.3f);
    h.Step(59);
    EXPECT_EQ(tf.Position(), Vector3(5, 1, 2));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenPathTest, CoversEqualDistancesInEqualTimes) {
    Tweens::Path(tf, kUnevenPath, 1.0f).SetEase(Ease::Linear);
    std::vector<float> steps;
    Vector3 previous = tf.Position();
    for (int i = 0; i < 60; ++i) {
        h.Step(1);
        steps.push_back(glm::distance(tf.Position(), previous));
        previous = tf.Position();
    }
    EXPECT_EQ(tf.Position(), Vector3(0, 10, 0));
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*hi / *lo, 1.02f) << "slowest " << *lo << ", fastest " << *hi;
}

TEST_F(TweenPathTest, LocalPathsFollowTheParentAndRelativePathsOffsetFromTheStart) {
    auto* parent = SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({100, 0, 0});
    cube->SetParent(parent, false);
    tf.SetLocalPosition({1, 0, 0});
    Tweens::Path(tf, {{1, 1, 0}, {2, 1, 0}, {2, 0, 0}}, 0.5f, PathSpace::Local);
    h.Step(30);
    EXPECT_EQ(tf.LocalPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(tf.Position(), Vector3(102, 0, 0));

    Tweens::Path(tf, {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, 0.5f).SetRelative();
    h.Step(30);
    EXPECT_EQ(tf.Position(), Vector3(102, 3, 0));
}

TEST_F(TweenPathTest, RejectsPointsThatAreNotWholeSegments) {
    EXPECT_THROW(Tweens::Path(tf, {}, 1.0f), std::invalid_argument);
    EXPECT_THROW(Tweens::Path(tf, {{1, 0, 0}, {2, 0, 0}}, 1.0f), std::invalid_argument);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

}  // namespace
