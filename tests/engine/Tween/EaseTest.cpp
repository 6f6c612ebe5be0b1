// The easing set: exact ends, continuity, shape and known midpoints of every standard ease.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Tween/Ease.h"

using Engine::Ease;
using Engine::Evaluate;

namespace {

// Checks the eases in the table for their ends and midpoint, their continuity, and the shape their
// row claims. The parameterised tests run once per row of kCases and read the ease, its value at
// 0.5 and its Shape through GetParam. The shape decides which bounds the sampled curve must meet.
// A separate test fixes the side on which the Back eases leave the 0 to 1 range, which the shape
// check leaves open.
enum class Shape { Monotonic, Overshoots, Bounces, Oscillates };

struct EaseCase {
    const char* name;
    Ease ease;
    float midpoint;
    Shape shape;
};

// Midpoints follow from the usual formulas: InCubic gives 0.5 cubed, 0.125, and OutCubic mirrors
// it as 1 - 0.125 = 0.875. An InOut ease joins its two halves at 0.5.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, 0.5f, Shape::Monotonic},
    {"InSine", Ease::InSine, 0.2928932f, Shape::Monotonic},
    {"OutSine", Ease::OutSine, 0.7071068f, Shape::Monotonic},
    {"InOutSine", Ease::InOutSine, 0.5f, Shape::Monotonic},
    {"InQuad", Ease::InQuad, 0.25f, Shape::Monotonic},
    {"OutQuad", Ease::OutQuad, 0.75f, Shape::Monotonic},
    {"InOutQuad", Ease::InOutQuad, 0.5f, Shape::Monotonic},
    {"InCubic", Ease::InCubic, 0.125f, Shape::Monotonic},
    {"OutCubic", Ease::OutCubic, 0.875f, Shape::Monotonic},
    {"InOutCubic", Ease::InOutCubic, 0.5f, Shape::Monotonic},
    {"InQuart", Ease::InQuart, 0.0625f, Shape::Monotonic},
    {"OutQuart", Ease::OutQuart, 0.9375f, Shape::Monotonic},
    {"InOutQuart", Ease::InOutQuart, 0.5f, Shape::Monotonic},
    {"InQuint", Ease::InQuint, 0.03125f, Shape::Monotonic},
    {"OutQuint", Ease::OutQuint, 0.96875f, Shape::Monotonic},
    {"InOutQuint", Ease::InOutQuint, 0.5f, Shape::Monotonic},
    {"InExpo", Ease::InExpo, 0.03125f, Shape::Monotonic},
    {"OutExpo", Ease::OutExpo, 0.96875f, Shape::Monotonic},
    {"InOutExpo", Ease::InOutExpo, 0.5f, Shape::Monotonic},
    {"InCirc", Ease::InCirc, 0.1339746f, Shape::Monotonic},
    {"OutCirc", Ease::OutCirc, 0.8660254f, Shape::Monotonic},
    {"InOutCirc", Ease::InOutCirc, 0.5f, Shape::Monotonic},
    {"InElastic", Ease::InElastic, -0.015625f, Shape::Oscillates},
    {"OutElastic", Ease::OutElastic, 1.015625f, Shape::Oscillates},
    {"InOutElastic", Ease::InOutElastic, 0.5f, Shape::Oscillates},
    {"InBack", Ease::InBack, -0.0876975f, Shape::Overshoots},
    {"OutBack", Ease::OutBack, 1.0876975f, Shape::Overshoots},
    {"InOutBack", Ease::InOutBack, 0.5f, Shape::Overshoots},
    {"InBounce", Ease::InBounce, 0.234375f, Shape::Bounces},
    {"OutBounce", Ease::OutBounce, 0.765625f, Shape::Bounces},
    {"InOutBounce", Ease::InOutBounce, 0.5f, Shape::Bounces},
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, EndsExactlyAndPassesItsKnownMidpoint) {
    const auto& c = GetParam();
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    // Time outside 0 to 1 is clamped to the nearer end, even for eases that overshoot inside the
    // range.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.midpoint, 1e-5f);
}

TEST_P(EaseTest, IsContinuousAtItsEndsAndAcrossTheHalf) {
    // The exact ends are forced; a wrong formula would show as a jump right next to them.
    const auto& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, 1e-6f), 0.0f, 1e-2f);
    // The tolerance is loose because some eases are steep here: InCirc, 1 - sqrt(1 - t * t), is
    // still about 0.0014 short of 1 at this point.
    EXPECT_NEAR(Evaluate(c.ease, 1.0f - 1e-6f), 1.0f, 1e-2f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f - 1e-6f), Evaluate(c.ease, 0.5f + 1e-6f), 1e-2f);
}

TEST_P(EaseTest, HasTheShapeOfItsFamily) {
    const auto& c = GetParam();
    // Starting from the ends of the range means lowest can only stay at 0 or fall, and highest
    // only stay at 1 or rise.
    float lowest = 0, highest = 1;
    bool monotonic = true;
    float previous = 0;
    for (int i = 1; i <= 400; ++i) {
        const float v = Evaluate(c.ease, static_cast<float>(i) / 400.0f);
        monotonic = monotonic && v >= previous;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        previous = v;
    }
    switch (c.shape) {
        case Shape::Monotonic:
            EXPECT_TRUE(monotonic);
            break;
        case Shape::Bounces:
            // Bounces touch the ends between hops but never leave [0, 1].
            EXPECT_FALSE(monotonic);
            EXPECT_GE(lowest, 0.0f);
            EXPECT_LE(highest, 1.0f);
            break;
        case Shape::Overshoots:
        case Shape::Oscillates:
            EXPECT_FALSE(monotonic);
            // One side is enough, since an In ease dips below 0 and an Out ease rises above 1. The
            // 0.01 margin keeps rounding from passing as an overshoot.
            EXPECT_TRUE(lowest < -0.01f || highest > 1.01f) << lowest << " .. " << highest;
            break;
    }
}

// The row name becomes the suffix of the test name, so it must be unique and stay within letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(TweenEases, EaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TweenEaseTest, BackOvershootsOnTheSideOfItsName) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    // The InOut form leaves the range on both sides, low in the first half and high in the second.
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(Evaluate(Ease::InOutBack, 0.9f), 1.0f);
}

}  // namespace
