// The actor hub and its vocabulary: reactive states that emit only on change, what counts as alive, body
// sizes, the skin-change stream without a skin changer, and animator parameters that exist or not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/App/Game/Actor/Parameter.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Collision/AttrUtil.h"

namespace Actor = Tessera::App::Game::Actor;
using Actor::Status;
using Engine::AnimatorController;
using Tessera::App::Game::Collision::Attr;
using Tessera::App::Game::Collision::AttrUtil;
using ::testing::ElementsAre;

namespace {

class ProviderTest : public ::testing::Test {
protected:
    // Each call makes a separate actor, so states set on one do not carry over to the next.
    Actor::Provider* Make(Actor::Identifier id) {
        auto* p = Engine::SceneObject::Create("Actor")->AddComponent<Actor::Provider>();
        p->SetIdentifier(id);
        return p;
    }
    Engine::Testing::Harness harness;
};

// A subscriber is handed the current state on subscribing and then hears changes. The late one
// joins during Caught and gets Caught, Fine; the first gets Init once although Init is also set
// explicitly, and the repeated Caught adds nothing.
TEST_F(ProviderTest, StatusEmitsOnlyOnChangeAndGreetsEachNewSubscriberOnce) {
    Actor::Provider* p = Make(Actor::Identifier::Human);
    std::vector<Status> first, late;
    p->OnStatusObservable().Subscribe([&](Status s) { first.push_back(s); });
    p->SetStatus(Status::Init);
    p->SetStatus(Status::Caught);
    p->SetStatus(Status::Caught);
    p->OnStatusObservable().Subscribe([&](Status s) { late.push_back(s); });
    p->SetStatus(Status::Fine);
    EXPECT_THAT(first, ElementsAre(Status::Init, Status::Caught, Status::Fine));
    EXPECT_THAT(late, ElementsAre(Status::Caught, Status::Fine));
}

// One row per status. Init is the row where the two answers differ: the actor is alive, but its
// collisions do not count yet.
struct LifeCase {
    Status status;
    bool alive;
    bool validCollision;
};

class Life : public ProviderTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(Life, AliveIsAnythingButDeadAndCollisionsCountOnlyWhenHeldOrFree) {
    Actor::Provider* p = Make(Actor::Identifier::Human);
    p->SetStatus(GetParam().status);
    EXPECT_EQ(p->IsAlive(), GetParam().alive);
    EXPECT_EQ(p->IsValidCollision(), GetParam().validCollision);
}

INSTANTIATE_TEST_SUITE_P(Table, Life,
                         ::testing::Values(LifeCase{Status::Init, true, false}, LifeCase{Status::Caught, true, true},
                                           LifeCase{Status::Fine, true, true}, LifeCase{Status::Dead, false, false}));

TEST_F(ProviderTest, BodySizeByKindOfActor) {
    using Id = Actor::Identifier;
    const int s = AttrUtil::Bit(Attr::BodyS), m = AttrUtil::Bit(Attr::BodyM);
    // Human, mafia and dog share the small bit, and the four large animals the medium one. Invalid
    // carries no size bit at all, so a mask test against either size fails for it.
    const std::vector<std::pair<Id, int>> table{{Id::Invalid, 0},   {Id::Human, s}, {Id::Mafia, s}, {Id::Bear, m},
                                                {Id::Crocodile, m}, {Id::Dog, s},   {Id::Tiger, m}, {Id::Gorilla, m}};
    for (auto [id, size] : table) EXPECT_EQ(Make(id)->BodySizeAttr(), size) << static_cast<int>(id);
}

TEST_F(ProviderTest, WithoutASkinChangerTheSkinStreamStaysSilentAndTheAnimatorIsTheOneBelow) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Actor");
    // The animator sits on a child and exists before the provider is added, so the provider has to
    // look below its own object to find it.
    auto* anim = Engine::SceneObject::Create("Rig", o)->AddComponent<Engine::Animator>();
    auto* p = o->AddComponent<Actor::Provider>();
    EXPECT_EQ(p->Anim(), anim);
    int changes = 0;
    p->OnChangedSkinObservable().Subscribe([&] { ++changes; });
    // This stream does not greet its subscriber as the status stream does: the count is still 0
    // after subscribing and five frames.
    harness.Step(5);
    EXPECT_EQ(changes, 0);
}

class ParameterTest : public ::testing::Test {
protected:
    // Builds the smallest controller with something to play: one layer with one idle state. The
    // state keeps the clip's address and the animator is given the controller's, so both are
    // fixture members that last through the test body.
    ParameterTest() {
        controller.EditParameters() = {Param("Speed", AnimatorController::ParameterType::Float),
                                       Param("Go", AnimatorController::ParameterType::Trigger)};
        controller.EditLayers().emplace_back();
        clip.SetLength(1);
        auto& idle = controller.EditLayers().front().states.emplace_back();
        idle.name = "Idle";
        idle.clip = &clip;
        animator = Engine::SceneObject::Create("Rig")->AddComponent<Engine::Animator>();
        animator->SetController(&controller);
    }
    static AnimatorController::Parameter Param(const char* name, AnimatorController::ParameterType type) {
        AnimatorController::Parameter p;
        p.name = name;
        p.type = type;
        return p;
    }
    Engine::Testing::Harness harness;
    Engine::AnimationClip clip;
    AnimatorController controller;
    Engine::Animator* animator = nullptr;
};

// The undeclared case comes first: neither the default of 3 nor the 5 passed to Set shows up, in
// the wrapper's Value or in the animator.
TEST_F(ParameterTest, AnUndeclaredParameterNeverTouchesTheAnimatorNorItsValue) {
    Actor::Parameter<float> missing(animator, "Missing", 3);
    EXPECT_FALSE(missing.IsValid());
    missing.Set(5);
    EXPECT_EQ(missing.Value, 0);
    EXPECT_EQ(animator->GetFloat("Missing"), 0);

    Actor::Parameter<float> speed(animator, "Speed", 3);
    EXPECT_TRUE(speed.IsValid());
    EXPECT_EQ(animator->GetFloat("Speed"), 3) << "a declared parameter takes its default at once";
    // With a declared name, Set writes both places, so the wrapper's copy and the animator agree.
    speed.Set(1.5f);
    EXPECT_EQ(speed.Value, 1.5f);
    EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);

    // The name is a declared one, so the missing animator alone makes this parameter invalid.
    Actor::Parameter<float> noAnimator(nullptr, "Speed", 3);
    EXPECT_FALSE(noAnimator.IsValid());
}

// A float parameter pushes its default on construction; a trigger must not, or making the wrapper
// would already start a transition. The pending trigger is read through GetBool.
TEST_F(ParameterTest, ATriggerFiresOnlyWhenSetNotWhenMade) {
    Actor::Parameter<Actor::trigger> go(animator, "Go");
    EXPECT_TRUE(go.IsValid());
    EXPECT_FALSE(animator->GetBool("Go"));
    go.Set({});
    EXPECT_TRUE(animator->GetBool("Go"));
}

}  // namespace
