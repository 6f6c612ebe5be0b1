// When the hostage stands: landing contacts by surface attribute, the look down when its last floor
// contact ends, and the trigger volumes it is inside.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ActorFixture.h"
#include "game/App/Game/Collision/Attribute.h"
#include "game/App/Game/Collision/Ground.h"

using namespace ActorTest;
namespace Collision = Tessera::App::Game::Collision;
using Collision::Attr;

namespace {

class ColliderTest : public ActorStage {
protected:
    // A free hostage dropped onto a narrow floor at y = 0, walking (standing) once it has settled.
    Actor::Provider* Standing() {
        floor = Ground(0, 0, 2, 0.1f, "Floor")->GetComponent<Engine::BoxCollider>();
        // The box is 1 high, so a centre at 0.55 puts the feet 0.05 above the floor, a short drop.
        Actor::Provider* prov = Hostage({0, 0.55f, 0});
        harness->Step();
        Release(prov);
        // A fatal assertion cannot be used in a function that returns a value, so a failure here
        // is reported and the test goes on.
        EXPECT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Move; }, 60));
        // Lets the body come to rest, since GroundLoss measures its distances from where the feet
        // end up.
        harness->StepSeconds(0.5);
        return prov;
    }
    // The bottom of the hostage's box as it rests now.
    static float Feet(Actor::Provider* prov) { return prov->Collider()->GetBounds().Min().y; }
    Engine::BoxCollider* floor = nullptr;
};

struct SurfaceCase {
    const char* name;
    // A missing component and a component with an empty list are different cases: the first
    // surface is stood on, the second is not.
    std::optional<std::vector<Attr>> attribute;  // none: no attribute component at all
    bool lands;
};

class LandingOn : public ColliderTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(LandingOn, OnlySurfacesWithSomeBitBesidesGlideAreStoodOn) {
    Engine::SceneObject* ground = Ground(0);
    if (GetParam().attribute) ground->AddComponent<Collision::Attribute>()->SetAttrs(*GetParam().attribute);
    Actor::Provider* prov = Hostage({0, 1.2f, 0});
    harness->Step();
    Release(prov);
    harness->StepSeconds(1.0);
    EXPECT_EQ(prov->IsGrounded(), GetParam().lands);
    // On a refused surface the action stays Air, even though there is a box under the hostage.
    EXPECT_EQ(prov->GetActionStatus(), GetParam().lands ? ActionStatus::Move : ActionStatus::Air);
}

// The rule is whether a bit is left once Glide is taken away. Glide with Wall leaves Wall and
// lands; Glide alone leaves nothing. None is a bit of its own and lands, whereas the empty list
// has no bit at all and does not.
INSTANTIATE_TEST_SUITE_P(Table, LandingOn,
                         ::testing::Values(SurfaceCase{"plain", std::nullopt, true},
                                           SurfaceCase{"glide", std::vector<Attr>{Attr::Glide}, false},
                                           SurfaceCase{"noAttributes", std::vector<Attr>{}, false},
                                           SurfaceCase{"none", std::vector<Attr>{Attr::None}, true},
                                           SurfaceCase{"glideWall", std::vector<Attr>{Attr::Glide, Attr::Wall}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RiseCase {
    float upward;
    bool lands;
};

class RisingPast : public ColliderTest, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(RisingPast, AFloorTouchedWhileGoingUpFastIsNotStoodOn) {
    Engine::SceneObject* floor = Ground(0);
    Actor::Provider* prov = Hostage({0, 0.6f, 0});  // feet just above the floor
    // Without gravity the upward speed given below is not reduced before the contact is judged.
    prov->Rigid()->SetUseGravity(false);
    harness->Step();
    Release(prov);
    // The floor comes up under the feet as the body rises.
    floor->GetTransform().SetPosition(floor->GetTransform().Position() + Engine::Vector3(0, 0.12f, 0));
    // The feet are at 0.1 and the floor's top has moved from 0 to 0.12, so the two overlap by 0.02
    // and the contact begins in the next step, with this speed already set.
    prov->Rigid()->SetVelocity({0, GetParam().upward, 0});
    harness->Step();
    EXPECT_EQ(prov->IsGrounded(), GetParam().lands);
    // Only one frame after the touch the action is still Ground; the landing tests, which wait a
    // second, find Move.
    EXPECT_EQ(prov->GetActionStatus(), GetParam().lands ? ActionStatus::Ground : ActionStatus::Air);
}

INSTANTIATE_TEST_SUITE_P(Table, RisingPast, ::testing::Values(RiseCase{0.5f, true}, RiseCase{1.5f, false}));

TEST_F(ColliderTest, AGroundComponentIsAnAttributeOnTheSurfaceOrAbove) {
    Engine::SceneObject* parent = Engine::SceneObject::Create("Slide");
    parent->AddComponent<Collision::Ground>();  // None: bit 0, a surface to stand on
    Engine::SceneObject* ground = Ground(0);
    ground->SetParent(parent);
    // The two objects disagree on purpose: the parent's None would allow standing and this Glide
    // forbids it, so the result tells which one was used.
    ground->AddComponent<Collision::Attribute>()->SetAttrs({Attr::Glide});
    Actor::Provider* prov = Hostage({0, 1.2f, 0});
    harness->Step();
    Release(prov);
    harness->StepSeconds(1.0);
    EXPECT_FALSE(prov->IsGrounded()) << "the collider's own object is asked first";
}

struct ProbeCase {
    float below;  // from the feet down to the next ground
    bool grounded;
};

class GroundLoss : public ColliderTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(GroundLoss, TheLookDownDecidesWhenTheLastFloorContactEnds) {
    Actor::Provider* prov = Standing();
    ASSERT_TRUE(prov->IsGrounded());
    // The second ground's top face lies the given distance under the measured feet. It is added
    // while the first floor still carries the hostage.
    Ground(Feet(prov) - GetParam().below, 0, 6, 0.2f, "Below");
    // Gives the lower box a frame to take its place in the physics world before the look down has
    // to find it.
    harness->Step();
    floor->SetEnabled(false);
    // Two frames are too few to fall onto the lower box, so a grounded result comes from the look
    // down and not from a new landing.
    harness->Step(2);
    EXPECT_EQ(prov->IsGrounded(), GetParam().grounded);
    EXPECT_EQ(prov->GetActionStatus(), GetParam().grounded ? ActionStatus::Move : ActionStatus::Air);
}

// The limit is tight: ground 0.29 below still counts, 0.3 no longer does.
INSTANTIATE_TEST_SUITE_P(Table, GroundLoss,
                         ::testing::Values(ProbeCase{0.29f, true}, ProbeCase{0.3f, false}, ProbeCase{2.0f, false}));

TEST_F(ColliderTest, NoLookDownWhileTheGameIsNotPlaying) {
    Actor::Provider* prov = Standing();
    gc->SetStatus(GameStatus::Complete);
    floor->SetEnabled(false);
    // There is no other ground below, and the same two frames would put the hostage in the air
    // during play; staying grounded shows that the look down was not made.
    harness->Step(2);
    EXPECT_TRUE(prov->IsGrounded());
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Move);
}

TEST_F(ColliderTest, KeepsTheTriggerVolumesTheBodyIsInside) {
    Engine::SceneObject* zone = Engine::SceneObject::Create("Zone");
    zone->GetTransform().SetPosition({0, 2, 0});
    auto* volume = zone->AddComponent<Engine::BoxCollider>();
    volume->SetSize({1, 1, 1});
    volume->SetIsTrigger(true);
    Actor::Provider* prov = Hostage({0, 2, 0});
    harness->Step(3);
    ASSERT_EQ(prov->ContactTriggerColliders().size(), 1u);
    EXPECT_EQ(prov->ContactTriggerColliders()[0].Get(), volume);
    // The volume is switched off, not moved away, so the list must also drop a collider that ends
    // its contact by being disabled.
    volume->SetEnabled(false);
    harness->Step(2);
    EXPECT_TRUE(prov->ContactTriggerColliders().empty());
}

TEST_F(ColliderTest, ADeadBodyLosesItsBoxCollider) {
    Actor::Provider* prov = Hostage();
    // The components get their first frame before the vitality changes, so that they are ready to
    // react to it.
    harness->Step();
    prov->_VitalityStream().SetValue(0);
    // Read without another frame: the collider is switched off while the vitality value is being
    // set.
    EXPECT_FALSE(prov->Collider()->Enabled());
}

}  // namespace
