// Jump pads and jump points: which bodies a pad takes, the squash before the launch, the power by entry
// direction, breaking, and the hostage's own jumper.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../Actor/ActorFixture.h"
#include "engine/Animation/Animator.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "game/App/Game/Actor/IJumper.h"
#include "game/App/Game/Collision/AttrUtil.h"
#include "game/App/Game/Collision/HitParam.h"
#include "game/App/Game/Collision/JumpPoint.h"
#include "game/App/Game/Collision/Jumper.h"
#include "tests/game/Support/DesignerFields.h"

using namespace ActorTest;
namespace Collision = Tessera::App::Game::Collision;
using Collision::Attr;

namespace {

// A body that only tells what pads and points ask of it.
class FakeJumper : public Engine::Behaviour, public Actor::IJumper {
public:
    // Stores each call, even one with nullopt, so the length of `prepared` counts the catches and
    // the entry tells whether the catcher also named a position.
    void Prepare(std::optional<Engine::Vector3> position) override { prepared.push_back(position); }
    void Jump(const Engine::Vector3& power) override { jumps.push_back(power); }
    void Cancel() override { ++cancels; }
    int Attr() const override { return attr; }

    // Matches the `_TargetAttrs` that Pad() sets, so an unchanged body is one the pad takes.
    // `Attr::BodyS` still means the enum although the class has a method Attr, because a name
    // before `::` is looked up among types and namespaces only.
    int attr = Collision::AttrUtil::Bit(Attr::BodyS);
    std::vector<std::optional<Engine::Vector3>> prepared;
    std::vector<Engine::Vector3> jumps;
    int cancels = 0;
};

// Pad() fills `root`, `mesh` and `broken`, so it has to run before a test reads them or calls
// MeshScaleY(). Each further call points them at the newest pad, which is why the tests build one
// pad apiece.
class JumpPadTest : public ActorStage {
protected:
    // A pad at the origin: its body on the root, the intact part with the squashing mesh and the trigger
    // above it, and a hidden broken part.
    Collision::Jumper* Pad(nlohmann::json fields = nlohmann::json::object()) {
        Engine::SceneObject* pad = Engine::SceneObject::Create("JumpPad");
        // Kinematic, so gravity does not pull the pad away from the origin while the tests step.
        pad->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        root = Engine::SceneObject::Create("Root", pad);
        mesh = Engine::SceneObject::Create("Mesh", root);
        Engine::SceneObject* zone = Engine::SceneObject::Create("Zone", root);
        // Centred at y 0.5 and 0.5 high, the trigger spans y 0.25 to 0.75. A box from Body(), 0.2
        // high and also centred at 0.5, spans 0.4 to 0.6 and so starts fully inside it.
        zone->GetTransform().SetLocalPosition({0, 0.5f, 0});
        auto* trigger = zone->AddComponent<Engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({1, 0.5f, 1});
        broken = Engine::SceneObject::Create("Break", pad);
        // Hidden from the start, so a break shows as a swap: `root` goes inactive and `broken`
        // goes active.
        broken->SetActive(false);
        auto* jumper = pad->AddComponent<Collision::Jumper>();
        GameTest::SetRef(jumper, "_Mesh", mesh);
        GameTest::SetRef(jumper, "_Root", root);
        GameTest::SetRef(jumper, "_Break", broken);
        GameTest::SetField(jumper, "_Power", {0, 5, 0});
        GameTest::SetField(jumper, "_TargetAttrs", {"BodyS"});
        // Applied after the defaults, so a test can replace `_Power` or `_TargetAttrs` as well as
        // add fields the pad starts without.
        for (auto& [k, v] : fields.items()) GameTest::SetField(jumper, k, v);
        return jumper;
    }
    // A body made of `colliders` boxes, standing in the pad's trigger and facing along `forward`.
    FakeJumper* Body(int colliders = 1, Engine::Vector3 forward = {0, 0, 1}) {
        // Gets no rigid body here, so it stays where it is put and only the recorded calls tell
        // what the pad did to it.
        Engine::SceneObject* o = Engine::SceneObject::Create("Body");
        o->GetTransform().SetPosition({0, 0.5f, 0});
        o->GetTransform().SetRotation(Engine::Math::LookRotation(forward));
        // The boxes share one size and one place, so with two colliders both overlap the trigger
        // from the same step on.
        for (int i = 0; i < colliders; ++i) o->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        return o->AddComponent<FakeJumper>();
    }
    float MeshScaleY() const { return mesh->GetTransform().LocalScale().y; }

    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* mesh = nullptr;
    Engine::SceneObject* broken = nullptr;
};

TEST_F(JumpPadTest, SquashesThenLaunchesTheBodyWithItsPowerAndSpringsBack) {
    Pad();
    FakeJumper* body = Body();
    // Three steps are enough for the catch and for a visible squash, yet too few for the launch,
    // which is why `jumps` is still empty below.
    harness->Step(3);
    ASSERT_EQ(body->prepared.size(), 1u);
    EXPECT_FALSE(body->prepared[0].has_value()) << "a pad catches the body where it is";
    EXPECT_TRUE(body->jumps.empty());
    EXPECT_LT(MeshScaleY(), 1.0f);
    harness->StepSeconds(0.1);
    ASSERT_EQ(body->jumps.size(), 1u);
    EXPECT_EQ(body->jumps[0], Engine::Vector3(0, 5, 0));
    // By now the spring back has ended. The comparison allows only float rounding, so a mesh left
    // slightly squashed or stretched would fail.
    harness->StepSeconds(1.1);
    EXPECT_FLOAT_EQ(MeshScaleY(), 1.0f);
}

TEST_F(JumpPadTest, ABodyThePadAlreadyHoldsIsCaughtOnce) {
    Pad();
    FakeJumper* body = Body(2);  // two colliders of one body enter together
    // Runs well past the squash and the launch, so a second catch or launch caused by the other
    // collider would have been recorded by then.
    harness->StepSeconds(0.5);
    EXPECT_EQ(body->prepared.size(), 1u);
    EXPECT_EQ(body->jumps.size(), 1u);
}

TEST_F(JumpPadTest, BodiesOfOtherSizesAreLeftAlone) {
    Pad();
    FakeJumper* big = Body();
    // Changed before the first step, so the pad has not yet met the body under its default
    // attribute.
    big->attr = Collision::AttrUtil::Bit(Attr::BodyM);
    FakeJumper* unknown = Body();
    // An empty mask shares no bit with any target mask, so a body that declares nothing is refused
    // like one of the wrong size.
    unknown->attr = 0;
    // Far longer than a launch takes, so the empty lists mean a refusal and not a catch still to
    // come.
    harness->StepSeconds(0.5);
    EXPECT_TRUE(big->prepared.empty());
    EXPECT_TRUE(unknown->prepared.empty());
}

TEST_F(JumpPadTest, ASecondBodyDuringTheSquashSendsTheFirstUpAtOnce) {
    Pad();
    FakeJumper* first = Body();
    // Stops inside the squash: the first body is held but not launched. With a longer wait it
    // would be gone before the second arrives, and the early launch could not be told from the
    // normal one.
    harness->Step(2);
    ASSERT_EQ(first->prepared.size(), 1u);
    FakeJumper* second = Body();
    harness->Step(2);
    ASSERT_EQ(second->prepared.size(), 1u);
    EXPECT_EQ(first->jumps.size(), 1u) << "launched when the second arrived, well before 0.1 s";
    EXPECT_TRUE(second->jumps.empty());
    // The second body gets a squash of its own, counted from its own arrival, and is launched at
    // the end of it.
    harness->StepSeconds(0.15);
    EXPECT_EQ(second->jumps.size(), 1u);
}

// `forward` is the way the body faces when it enters, and `power` is the launch the pad must then
// hand to Jump().
struct WayCase {
    const char* name;
    Engine::Vector3 forward;
    Engine::Vector3 power;
};

class WayPower : public JumpPadTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(WayPower, TheFirstWayAlongTheEntryDirectionSetsThePowerElseThePadsOwn) {
    // In nlohmann JSON a brace list made up of pairs that start with a string becomes an object,
    // and other lists become arrays. `_WayDatas` is therefore an array of two objects, and their
    // order matters to the test. `_Power` keeps Pad()'s {0, 5, 0} as the fallback.
    Pad({{"_WayDatas", {{{"Dir", {1, 0, 0}}, {"Power", {3, 5, 0}}}, {{"Dir", {0, 0, -1}}, {"Power", {0, 5, -3}}}}}});
    FakeJumper* body = Body(1, GetParam().forward);
    harness->StepSeconds(0.3);
    ASSERT_EQ(body->jumps.size(), 1u);
    EXPECT_EQ(body->jumps[0], GetParam().power);
}

INSTANTIATE_TEST_SUITE_P(Table, WayPower,
                         ::testing::Values(WayCase{"right", {1, 0, 0}, {3, 5, 0}},
                                           WayCase{"back", {0, 0, -1}, {0, 5, -3}},
                                           WayCase{"bothTheFirstWins", {0.8f, 0, -0.6f}, {3, 5, 0}},
                                           WayCase{"noneIntoTheScreen", {0, 0, 1}, {0, 5, 0}},
                                           WayCase{"noneLeft", {-1, 0, 0}, {0, 5, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumpPadTest, BrokenDuringTheSquashItDropsTheBodyInsteadOfLaunchingIt) {
    Collision::Jumper* pad = Pad();
    FakeJumper* body = Body();
    // The break has to arrive while the pad holds the body. Two steps reach the catch and stay
    // short of the launch.
    harness->Step(2);
    ASSERT_EQ(body->prepared.size(), 1u);
    Collision::HitParam step;
    // Only the attribute is set. The type keeps the default of HitParam, which the pad accepts for
    // breaking.
    step.Attr = Collision::AttrUtil::Bit(Attr::Footstep);
    pad->OnHit(step);
    EXPECT_EQ(body->cancels, 1);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_TRUE(broken->ActiveSelf());
    // Waits past the moment the launch was due, which shows that the break withdrew it and did not
    // merely delay it.
    harness->StepSeconds(0.5);
    EXPECT_TRUE(body->jumps.empty());
}

// `attrs` is folded into a single mask before the hit, so one contact can carry a footstep and a
// body size together.
struct BreakCase {
    const char* name;
    Collision::DamageType type;
    std::vector<Attr> attrs;
    bool breaks;
};

class Breaking : public JumpPadTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Breaking, OnlyAFootstepContactThePadDoesNotResistBreaksIt) {
    Collision::Jumper* pad = Pad({{"_ResistanceAttrs", {"BodyM"}}});
    // Lets the pad run one step with its fields in place before it is hit.
    harness->Step();
    Collision::HitParam hit;
    hit.Type = GetParam().type;
    hit.Attr = Collision::AttrUtil::Get(GetParam().attrs);
    pad->OnHit(hit);
    // Both halves are compared, so an unbroken pad must keep its root shown and its broken part
    // hidden.
    EXPECT_EQ(!root->ActiveSelf(), GetParam().breaks);
    EXPECT_EQ(broken->ActiveSelf(), GetParam().breaks);
}

// Three conditions must hold together: the type is Contact, the Footstep bit is present, and no
// resisted bit is. BodyS beside Footstep changes nothing, while BodyM, which this pad resists,
// vetoes the break although the footstep is there. A Death hit leaves the pad whole even with a
// footstep.
INSTANTIATE_TEST_SUITE_P(
    Table, Breaking,
    ::testing::Values(BreakCase{"footstep", Collision::DamageType::Contact, {Attr::Footstep}, true},
                      BreakCase{
                          "footstepOfASmallBody", Collision::DamageType::Contact, {Attr::Footstep, Attr::BodyS}, true},
                      BreakCase{"resisted", Collision::DamageType::Contact, {Attr::Footstep, Attr::BodyM}, false},
                      BreakCase{"noFootstep", Collision::DamageType::Contact, {Attr::Explosion}, false},
                      BreakCase{"lethalFootstep", Collision::DamageType::Death, {Attr::Footstep}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumpPadTest, APadWithoutResistancesBreaksUnderAnyFootstep) {
    Collision::Jumper* pad = Pad();
    Collision::HitParam hit;
    // The same mask is the "resisted" row of the table above. Here `_ResistanceAttrs` is left
    // unset, so BodyM no longer protects the pad.
    hit.Attr = Collision::AttrUtil::Get({Attr::Footstep, Attr::BodyM});
    pad->OnHit(hit);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(JumpPadTest, AJumpPointLaunchesABodyFromItsOwnPositionFoundThroughAParent) {
    Engine::SceneObject* point = Engine::SceneObject::Create("JumpPoint");
    point->GetTransform().SetPosition({1, 0.5f, 0});
    point->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
    auto* trigger = point->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    auto* jp = point->AddComponent<Collision::JumpPoint>();
    GameTest::SetField(jp, "_Power", {2, 6, 0});

    Engine::SceneObject* actor = Engine::SceneObject::Create("Actor");
    // The actor itself has no collider. Only the limb can touch the trigger, so the point has to
    // climb from the struck collider to its parent to find the jumper.
    auto* fake = actor->AddComponent<FakeJumper>();
    Engine::SceneObject* limb = Engine::SceneObject::Create("Limb", actor);
    limb->GetTransform().SetPosition({1, 0.5f, 0});
    limb->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    harness->Step(3);
    ASSERT_EQ(fake->prepared.size(), 1u);
    // Unlike a pad, which passes nullopt, the point hands over its own position. The launch is
    // also recorded within the same three steps, with no squash to wait for.
    EXPECT_EQ(fake->prepared[0], Engine::Vector3(1, 0.5f, 0));
    ASSERT_EQ(fake->jumps.size(), 1u);
    EXPECT_EQ(fake->jumps[0], Engine::Vector3(2, 6, 0));
}

class HostageJumper : public ActorStage {};

// Walks one hostage through its states in order, so each check relies on the status the previous
// calls left behind.
TEST_F(HostageJumper, LaunchesOnlyAFreeBodyAndCancelsOnlyAHeldOne) {
    Actor::Provider* prov = Hostage();
    auto* jumper = prov->GetComponent<Actor::Jumper>();
    harness->Step();
    EXPECT_EQ(jumper->Attr(), Collision::AttrUtil::Bit(Attr::BodyS));

    // The hostage has not been released yet. Neither call may take it out of Gimmick, or a pad
    // could launch a body that is still held.
    jumper->Prepare(std::nullopt);
    jumper->Jump({0, 5, 0});
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Gimmick) << "a caught hostage stays on the pad";

    Release(prov);
    // Moving and spinning on purpose, since a body already at rest would pass the two zero checks
    // below whatever Prepare() did.
    prov->Rigid()->SetVelocity({1, -4, 0});
    prov->Rigid()->SetAngularVelocity({0, 2, 0});
    jumper->Prepare(Engine::Vector3(0, 3, 0));
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Gimmick);
    EXPECT_EQ(prov->Rigid()->Velocity(), Engine::Vector3(0)) << "caught, it stops dead";
    EXPECT_EQ(prov->Rigid()->AngularVelocity(), Engine::Vector3(0));
    // The velocity starts from zero after Prepare(), so what is measured next is the power itself:
    // 1 along x and 5 along y.
    jumper->Jump({1, 5, 0});
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Jump);
    EXPECT_NEAR(prov->Rigid()->Velocity().y, 5, 1e-4);
    EXPECT_NEAR(prov->Rigid()->Velocity().x, 1, 1e-4);
    // The launch has ended the hold, so there is nothing left to cancel and the status must stay
    // Jump.
    jumper->Cancel();
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Jump);
    harness->Step();
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Air);
    // A second catch, this time from the air. Cancel() now finds a held body and lets it go to Air
    // without a launch.
    jumper->Prepare(std::nullopt);
    jumper->Cancel();
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Air);
}

// Loads the gimmicks from their templates through the runtime's asset database, so the object
// names, wiring and powers under test are those of the assets.
class ShippedPad : public ActorStage {};

TEST_F(ShippedPad, TheHostageFallingOntoThePadIsThrownUpAndAFootstepBreaksIt) {
    Engine::SceneObject* pad =
        Engine::Instantiate(harness->GetRuntime().Assets().LoadTemplate("Templates/Gimmick/JumpPad"));
    pad->GetTransform().SetPosition({0, -2, 0});
    Ground(-2);
    Actor::Provider* prov = Hostage({0, 0, 0});
    harness->Step();
    Release(prov);
    // An unreleased hostage is already in Gimmick, so Release() has to come first for this wait to
    // mean a catch. Waiting for Jump separately afterwards proves the order: held first, thrown
    // next.
    ASSERT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Gimmick; }, 120));
    ASSERT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Jump; }, 30));
    EXPECT_GT(prov->Rigid()->Velocity().y, 7);
    // Taken at the moment of launch, so the rise is measured from where the hostage left the pad
    // and not from where it was dropped.
    const float from = prov->GetTransform().Position().y;
    harness->StepSeconds(0.5);
    EXPECT_GT(prov->GetTransform().Position().y, from + 2);

    Collision::HitParam step;
    step.Attr = Collision::AttrUtil::Bit(Attr::Footstep);
    // Goes in through the collider of `Root/Base` and the receiver lookup, so the test covers the
    // path from a struck part to the pad and not only OnHit() itself.
    Collision::IHit::Find(*pad->Find("Root/Base")->GetComponent<Engine::BoxCollider>())->OnHit(step);
    EXPECT_FALSE(pad->Find("Root")->ActiveSelf());
    EXPECT_TRUE(pad->Find("Break")->ActiveSelf());
    // Gives the animator, active only since the break, time to enter its state.
    harness->Step(2);
    EXPECT_TRUE(pad->Find("Break")->GetComponent<Engine::Animator>()->GetCurrentStateInfo(0).IsName("Break"));
}

TEST_F(ShippedPad, AJumpPointPlacedOnTheWayLaunchesTheFallingHostage) {
    Engine::SceneObject* point =
        Engine::Instantiate(harness->GetRuntime().Assets().LoadTemplate("Templates/Gimmick/JumpPoint"));
    point->GetTransform().SetPosition({0, -1, 0});
    Actor::Provider* prov = Hostage({0, 0.5f, 0});
    harness->Step();
    Release(prov);
    // Waits for Jump directly, because a point launches at once and a Gimmick status might not be
    // visible between steps.
    ASSERT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Jump; }, 120));
    EXPECT_NEAR(prov->Rigid()->Velocity().y, 7, 0.2);
}

}  // namespace
