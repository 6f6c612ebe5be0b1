/*
 * Kills a hostage in different actions and checks whether the joints listed by its skin's ragdoll
 * setter are switched off, which happens only if it dies while still caught.
 */
#include <gtest/gtest.h>

#include "HostageFixture.h"
#include "game/App/Game/Actor/RagdollSetter.h"

namespace ActorTest {
namespace {

struct TrimCase {
    const char* name;
    ActionStatus diesIn;
    bool trimmed;
};

class RagdollTrim : public HostageFixture, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(RagdollTrim, HappensOnDeathOnlyInTheChosenAction) {
    Spawn(2);
    auto* setter = Skin()->GetComponent<RagdollSetter>();
    ASSERT_NE(setter, nullptr);
    ASSERT_FALSE(setter->DisableJoints().empty());
    Prov()->SetStatus(Status::Caught);
    // The hanging row needs no change of action; the others must be released before another action
    // is set.
    if (GetParam().diesIn != ActionStatus::Caught) {
        Release();
        Prov()->SetActionStatus(GetParam().diesIn);
    }
    harness.Step();
    for (auto& j : setter->DisableJoints()) EXPECT_TRUE(j->ActiveSelf()) << "alive: all bones stay";
    Prov()->SetStatus(Status::Dead);
    // No step runs after the death, so the trim has to happen within the status change itself.
    for (auto& j : setter->DisableJoints()) EXPECT_EQ(j->ActiveSelf(), !GetParam().trimmed) << j->Path();
}

INSTANTIATE_TEST_SUITE_P(Table, RagdollTrim,
                         ::testing::Values(TrimCase{"Hanging", ActionStatus::Caught, true},
                                           TrimCase{"Falling", ActionStatus::Air, false},
                                           TrimCase{"Walking", ActionStatus::Move, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ActorTest
