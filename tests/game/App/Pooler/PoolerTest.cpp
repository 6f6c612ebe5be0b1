// The generic pooling kit: a pooler preloads copies of a holder template, hands one out with its
// parameter, and takes it back once per rent when it finishes, or when the stage resets.
#include <gmock/gmock.h>

#include <vector>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Pooler/Holder.h"
#include "game/App/Pooler/Pooler.h"
#include "tests/game/Support/DesignerFields.h"

using namespace Tessera;
using App::Manager::GameController;
using App::Manager::GameStatus;
using App::Pooler::Holder;
using App::Pooler::Param;
using Engine::SceneObject;

namespace {

// The pooled object's own behaviour: it starts on the holder's parameter and keeps what it was given.
class Coin : public Engine::Behaviour {
    TESSERA_TYPE(Coin);

public:
    // The Holder has to be on the object before this runs, which is why the fixture adds it ahead
    // of the Coin.
    void Awake() override {
        // The callback holds a Ref instead of a bare this, so it can tell whether the coin still
        // exists when a parameter arrives; AddTo ties the subscription to the object.
        Engine::Ref<Coin> me = this;
        GetComponent<Holder>()->ActivateObservable().Subscribe([me](const Param& p) {
            if (me) me->given.push_back(p.WorldPos);
        }).AddTo(Object());
    }
    // Each rent of this copy appends one position, so the length also tells how often it was
    // activated.
    std::vector<Engine::Vector3> given;
};

TESSERA_REGISTER(Coin);

class PoolerTest : public ::testing::Test {
protected:
    PoolerTest() {
        // The constructor runs for every test but the type must be added only once per process, so
        // a function-local static does it; the comma expression merely gives it a value.
        static const bool registered = (Engine::TypeRegistry::Global().Add<Coin>("Test.Coin"), true);
        (void)registered;
        coin = SceneObject::Create("Coin");
        coin->AddComponent<Holder>();
        coin->AddComponent<Coin>();
        coin->SetActive(false);
    }
    // The transition is static and outlives a test, so it is put back to Top for whichever test
    // runs next.
    ~PoolerTest() override { GameController::SetTransition(GameController::TransitionType::Top); }

    // The template and the count are set while the object is inactive, because the preload happens
    // on activation: the copies are already there when this returns, without a frame being run.
    App::Pooler::Pooler* MakePooler(int num) {
        SceneObject* o = SceneObject::Create("Pooler");
        o->SetActive(false);
        auto* p = o->AddComponent<App::Pooler::Pooler>();
        GameTest::SetRef(p, "_Template", coin);
        GameTest::SetField(p, "_PoolNum", num);
        o->SetActive(true);
        return p;
    }
    static Param At(float x) {
        Param p;
        p.WorldPos = {x, 0, 0};
        return p;
    }

    // As a member it is built before the constructor body runs, so the template has a runtime to
    // be created in.
    Engine::Testing::Harness harness;
    SceneObject* coin;
};

TEST_F(PoolerTest, APoolerPreloadsItsCopiesAndHandsOneOutWithItsParameter) {
    App::Pooler::Pooler* pooler = MakePooler(3);
    EXPECT_EQ(pooler->IdleCount(), 3);
    ASSERT_EQ(pooler->Object()->ChildCount(), 3u);
    Holder* h = pooler->Activate([](Holder*) { return At(2); });
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->Object()->ActiveSelf());
    // Three copies less the one handed out leaves 2.
    EXPECT_EQ(pooler->IdleCount(), 2);
    EXPECT_THAT(h->GetComponent<Coin>()->given, ::testing::ElementsAre(Engine::Vector3(2, 0, 0)));
}

TEST_F(PoolerTest, AnObjectWhoseFinishFiresTwiceGoesBackOncePerRent) {
    App::Pooler::Pooler* pooler = MakePooler(1);
    Holder* first = pooler->Activate([](Holder*) { return At(1); });
    first->Finish();
    // The second finish must not queue the copy again. If it did, the idle count would be 2 and
    // the next two rents would both get the same object.
    first->Finish();
    EXPECT_FALSE(first->Object()->ActiveSelf());
    EXPECT_EQ(pooler->IdleCount(), 1);
    Holder* again = pooler->Activate([](Holder*) { return At(2); });
    // The only copy is already out again, so the pool is empty and grows by one instead of
    // returning null.
    Holder* other = pooler->Activate([](Holder*) { return At(3); });
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first) << "queued once, so the next rent makes a new copy";
    EXPECT_EQ(pooler->IdleCount(), 0);
    // This rent's finish sends it back and leaves the other copy out.
    again->Finish();
    // The guard against a double finish starts afresh with each rent, so a copy that has already
    // come back once can come back again.
    EXPECT_EQ(pooler->IdleCount(), 1);
    EXPECT_TRUE(other->Object()->ActiveSelf());
}

TEST_F(PoolerTest, AnObjectMovedElsewhereComesBackUnderThePoolerWhenItFinishes) {
    App::Pooler::Pooler* pooler = MakePooler(1);
    SceneObject* shelf = SceneObject::Create("Shelf");
    Holder* h = pooler->Activate([](Holder*) { return At(1); });
    h->Object()->SetParent(shelf);
    h->Finish();
    // Finishing restores the parent as well as the idle count, so the copy no longer depends on
    // the shelf it was moved to.
    EXPECT_EQ(h->Object()->Parent(), pooler->Object());
    EXPECT_EQ(shelf->ChildCount(), 0u);
    EXPECT_EQ(pooler->IdleCount(), 1);
}

TEST_F(PoolerTest, AStageResetSendsEveryActiveObjectBack) {
    SceneObject::Create("GameController")->AddComponent<GameController>();
    App::Pooler::Pooler* pooler = MakePooler(2);
    Holder* a = pooler->Activate([](Holder*) { return At(1); });
    Holder* b = pooler->Activate([](Holder*) { return At(2); });
    harness.Step();  // their first frame wires the status
    EXPECT_EQ(pooler->IdleCount(), 0);
    // The copies return inside this call: the counts are checked with no frame in between.
    GameController::Instance()->SetStatus(GameStatus::Reset);
    EXPECT_EQ(pooler->IdleCount(), 2);
    EXPECT_FALSE(a->Object()->ActiveSelf());
    EXPECT_FALSE(b->Object()->ActiveSelf());
}

TEST_F(PoolerTest, DestroyingThePoolerDestroysItsIdleCopies) {
    App::Pooler::Pooler* pooler = MakePooler(2);
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    Holder* out = pooler->Activate([](Holder*) { return At(1); });
    // Moved out from under the pooler, this copy survives the pooler's destruction, and the one
    // child left is the idle copy.
    out->Object()->SetParent(elsewhere);
    ASSERT_EQ(pooler->Object()->ChildCount(), 1u);
    // The Ref turns false once its object is destroyed, so it can still be tested afterwards where
    // a plain pointer could not.
    Engine::Ref<SceneObject> idle = pooler->Object()->Child(0);
    Engine::Runtime::Require().Destroy(pooler->Object());
    harness.Step();
    EXPECT_FALSE(idle);
    out->Finish();
    EXPECT_TRUE(out->Object()->ActiveSelf()) << "no pool to go back to: it is its holder's now";
}

}  // namespace
