// A second layer mixes its pose over the first by its weight, kept within 0..1; the first always counts fully.
#include <gtest/gtest.h>

#include "AnimationFixture.h"

using namespace AnimTest;

namespace {

struct WeightCase {
    const char* name;
    float set;       // passed to SetLayerWeight(1, ...)
    float reported;  // GetLayerWeight(1) afterwards
};

class AnimLayerWeightTest : public AnimatorTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(AnimLayerWeightTest, TheUpperLayerMovesTheBoneByItsClampedWeight) {
    Layer().states = {StateOf("Rest", AddClip(SlideClip(1, true, 0, 0)))};
    AnimatorController::Layer upper;
    upper.name = "Upper";
    upper.weight = 0.5f;
    upper.states = {StateOf("Reach", AddClip(SlideClip(1, true, 4, 4)))};
    controller.EditLayers().push_back(upper);
    Start();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f) << "a layer starts at its declared weight";
    animator->SetLayerWeight(1, GetParam().set);
    animator->SetLayerWeight(0, 0.25f);  // ignored: the first layer always counts fully
    h.Step();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), GetParam().reported);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_NEAR(BoneX(), 4 * GetParam().reported, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AnimWeights, AnimLayerWeightTest,
                         ::testing::Values(WeightCase{"Off", 0, 0}, WeightCase{"Quarter", 0.25f, 0.25f}, WeightCase{"Full", 1, 1},
                                           WeightCase{"AboveOne", 2.5f, 1}, WeightCase{"BelowZero", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
