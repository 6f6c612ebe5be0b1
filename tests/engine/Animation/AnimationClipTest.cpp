// Clip sampling: the three interpolations, rotation keys as Euler degrees or quaternions, and key errors.
#include <gtest/gtest.h>

#include <string>

#include "AnimationFixture.h"
#include "engine/Assets/AssetError.h"

using namespace AnimTest;
using Interp = AnimationClip::Interpolation;

namespace {

// Builds curves in code, hands them to a clip and reads them back through Evaluate, so no animator
// or scene object takes part. The helper puts a key list on a curve for the path "Bone"; a test
// passes it to AddCurve, calls Prepare, and then reads the length or samples the curves. Prepare
// is also the step that reports a malformed key, by throwing an AssetError.
AnimationClip::Curve Curve(AnimationClip::Property property, Interp interp, std::vector<AnimationClip::Key> keys) {
    AnimationClip::Curve c;
    c.path = "Bone";
    c.property = property;
    c.interpolation = interp;
    c.keys = std::move(keys);
    return c;
}

// One sample of the curve: x is the position expected at time, and name becomes the suffix of the
// test's name, so it must differ from case to case.
struct SampleCase {
    const char* name;
    Interp interp;
    float time;
    float x;
};

class AnimClipSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(AnimClipSampleTest, PositionsFollowTheirInterpolation) {
    const auto& c = GetParam();
    Engine::Testing::Harness h(Options());
    AnimationClip clip;
    // x goes 0, 2, 0 at 0, 1 and 2 s. SetLength is not called, so the length of 2 expected below
    // comes from the keys.
    clip.AddCurve(Curve(AnimationClip::Property::Position, c.interp, {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {0, 0, 0}}}));
    clip.Prepare();
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
    EXPECT_NEAR(clip.Curves()[0].Evaluate(c.time).x, c.x, 1e-4f);
}

// With zero slope at both keys the cubic's weight at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625;
// times the rise of 2 that is 0.3125, against 0.5 on the straight line.
INSTANTIATE_TEST_SUITE_P(AnimClip, AnimClipSampleTest, ::testing::Values(
    SampleCase{"LinearMid", Interp::Linear, 0.5f, 1},
    SampleCase{"LinearOnKey", Interp::Linear, 1, 2},
    SampleCase{"LinearClampedBefore", Interp::Linear, -1, 0},
    SampleCase{"LinearClampedAfter", Interp::Linear, 5, 0},
    SampleCase{"ConstantHoldsTheKeyBefore", Interp::Constant, 0.99f, 0},
    SampleCase{"SmoothOnKey", Interp::Smooth, 1, 2},
    // Flat ends and a flat peak: the cubic eases, so a quarter of the way it is below the straight line.
    SampleCase{"SmoothEasesOut", Interp::Smooth, 0.25f, 0.3125f},
    SampleCase{"SmoothMid", Interp::Smooth, 0.5f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimClipRotation, EulerAndQuaternionKeysGiveTheSameTurnAndBlendTheShortWay) {
    Engine::Testing::Harness h(Options());
    const Engine::Quaternion q = Engine::Math::Euler(0, 90, 0);
    AnimationClip clip;
    clip.AddCurve(Curve(AnimationClip::Property::Rotation, Interp::Linear, {{0, {0, 0, 0}}, {1, {0, 90, 0}}}));
    // A rotation key with three values is read as Euler angles, one with four as a quaternion in
    // the order x, y, z, w.
    clip.AddCurve(Curve(AnimationClip::Property::Rotation, Interp::Linear, {{0, {0, 0, 0, 1}}, {1, {q.x, q.y, q.z, q.w}}}));
    // 350 degrees about y is 10 degrees the other way round.
    clip.AddCurve(Curve(AnimationClip::Property::Rotation, Interp::Linear, {{0, {0, 0, 0}}, {1, {0, 350, 0}}}));
    clip.Prepare();
    for (int i = 0; i < 2; ++i) {
        const Engine::Vector4 v = clip.Curves()[static_cast<std::size_t>(i)].Evaluate(0.5f);
        // Evaluate returns w last but the Quaternion constructor takes it first, hence the
        // reordering.
        EXPECT_NEAR(Engine::Math::Angle(Engine::Quaternion(v.w, v.x, v.y, v.z), Engine::Math::Euler(0, 45, 0)), 0, 0.05f);
    }
    const Engine::Vector4 v = clip.Curves()[2].Evaluate(0.5f);
    // Halfway along the short way is -5 degrees; blending the Euler numbers themselves would give
    // 175.
    EXPECT_NEAR(Engine::Math::Angle(Engine::Quaternion(v.w, v.x, v.y, v.z), Engine::Math::Euler(0, -5, 0)), 0, 0.05f);
}

TEST(AnimClipErrors, AMalformedKeyNamesTheClipTheCurveAndTheKey) {
    Engine::Testing::Harness h(Options());
    AnimationClip clip;
    clip.SetName("Animation/Clips/Bad");
    // The second key has two values where a position needs three. AddCurve accepts it; the error
    // comes from Prepare.
    clip.AddCurve(Curve(AnimationClip::Property::Position, Interp::Linear, {{0, {0, 0, 0}}, {1, {1, 2}}}));
    try {
        clip.Prepare();
        FAIL() << "expected an error";
    } catch (const Engine::AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Animation/Clips/Bad: curves[0] (\"Bone\") keys[1]"), std::string::npos) << what;
    }
}

}  // namespace
