// A contact pair is stored lower id first and its normal turned round when the physics engine reports the
// bodies the other way: whichever way round, each side is told a normal that points towards itself.
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using namespace Engine;
using PhysicsTest::ContactLog;

struct OrderCase {
    const char* name;
    bool aAbove;      // A is the falling box, B the resting one; else the other way round
    bool aFirst;      // A is created before B
    bool reAddFirst;  // the first-made collider leaves the world and comes back, so it is added after the other
};

class ContactOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ContactOrder, EachSideSeesTheNormalPointingTowardsItself) {
    const OrderCase& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto make = [&](const std::string& name) {
        const bool above = (name == "A") == c.aAbove;
        // The lower box rests on nothing and does not fall; the upper one drops onto it.
        SceneObject* o = PhysicsTest::Box(name, {0.1f, above ? 1.2f : 0.0f, 0}, {1, 1, 1}, above ? 1.0f : 0.0f);
        return o->AddComponent<ContactLog>();
    };
    ContactLog* first = make(c.aFirst ? "A" : "B");
    ContactLog* second = make(c.aFirst ? "B" : "A");
    if (c.reAddFirst) {
        h.Step();
        auto* collider = first->GetComponent<BoxCollider>();
        collider->SetEnabled(false);
        h.Step();
        collider->SetEnabled(true);
    }
    h.StepSeconds(1);

    for (ContactLog* log : {first, second}) {
        const std::string self = log->Object()->Name();
        SCOPED_TRACE(self);
        ASSERT_GE(log->Count("CollisionEnter"), 1);
        ASSERT_GT(log->last.contactCount, 0);
        const bool above = (self == "A") == c.aAbove;
        for (int k = 0; k < log->last.contactCount; ++k) {
            const ContactPoint& p = log->last.GetContact(k);
            EXPECT_GT(glm::dot(p.normal, Math::Up) * (above ? 1.0f : -1.0f), 0.9f) << "point " << k;
            EXPECT_EQ(p.thisCollider->Object(), log->Object());
            EXPECT_EQ(p.otherCollider, log->last.collider);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothWaysRound, ContactOrder,
                         ::testing::Values(OrderCase{"AAboveMadeFirst", true, true, false},
                                           OrderCase{"AAboveMadeSecond", true, false, false},
                                           OrderCase{"BAboveMadeFirst", false, false, false},
                                           OrderCase{"BAboveMadeSecond", false, true, false},
                                           OrderCase{"AAboveMadeFirstAddedLast", true, true, true},
                                           OrderCase{"AAboveMadeSecondBAddedLast", true, false, true},
                                           OrderCase{"BAboveMadeFirstAddedLast", false, false, true},
                                           OrderCase{"BAboveMadeSecondAAddedLast", false, true, true}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
