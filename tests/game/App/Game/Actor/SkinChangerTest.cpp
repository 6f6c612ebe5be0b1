/*
 * Changes the equipped skin number in the save and checks what the hostage wears and which parts
 * follow the change. A listed number replaces the skin on the next step and is announced once,
 * while an unlisted number, or one that arrives in a refusing game state, leaves the old skin on.
 * The provider points to the new animator at once, but the animator parameters catch up a frame
 * later, and only while the actor is active.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HostageFixture.h"
#include "game/App/Layer.h"

namespace ActorTest {
namespace {

class SkinChangerTest : public HostageFixture {
protected:
    void Count() {
        Prov()->OnChangedSkinObservable().Subscribe([this](Engine::Unit) { ++changes; });
    }
    int changes = 0;
};

TEST_F(SkinChangerTest, AListedNumberSwapsTheSkinOnTheHumanLayerAndAnUnlistedOneKeepsIt) {
    Spawn();
    // Counting starts after the spawn, so the skin built there is not included.
    Count();
    // The reference turns false once its object is destroyed, which lets the test see the old skin
    // go without touching a dead pointer.
    Engine::Ref<Engine::SceneObject> built = Skin();
    ASSERT_TRUE(built);

    save->Game().AvatarSkin.EquipNo = 7;
    harness.Step(2);
    EXPECT_EQ(Skin(), built.Get());
    EXPECT_EQ(changes, 0);

    save->Game().AvatarSkin.EquipNo = 2;
    harness.Step();
    EXPECT_FALSE(built) << "the old skin goes at once";
    ASSERT_NE(Skin(), nullptr);
    EXPECT_EQ(Skin()->Name(), "Human02");
    EXPECT_EQ(changes, 1);
    const int human = Tessera::App::Layer::Number(Tessera::App::Layer::Human);
    // Walks down the whole skin, because the layer belongs to each object and is not inherited
    // from the parent.
    std::function<void(Engine::SceneObject*)> check = [&](Engine::SceneObject* o) {
        EXPECT_EQ(o->Layer(), human) << o->Path();
        for (std::size_t i = 0; i < o->ChildCount(); ++i) check(o->Child(i));
    };
    check(Skin());
}

TEST_F(SkinChangerTest, TheEquippedSkinIsWornFromTheFirstFrame) {
    Spawn(3);
    ASSERT_NE(Skin(), nullptr);
    EXPECT_EQ(Skin()->Name(), "Human03");
    EXPECT_EQ(hostage->GetComponentsInChildren<Engine::Animator>(true).size(), 1u) << "one skin at a time";
}

// One row per game state in which a new skin number is refused.
class RefusedChange : public SkinChangerTest, public ::testing::WithParamInterface<GameStatus> {};

TEST_P(RefusedChange, IsDroppedAndOnlyANewerNumberChangesTheSkinLater) {
    Spawn(1);
    Count();
    gc->SetStatus(GetParam());
    save->Game().AvatarSkin.EquipNo = 2;
    harness.Step(2);
    EXPECT_EQ(Skin()->Name(), "Human01");

    gc->SetStatus(GameStatus::Play);
    harness.Step(2);
    // The number still reads 2, but the refusal used up that change; nothing happens until the
    // number changes again, here to 3.
    EXPECT_EQ(Skin()->Name(), "Human01") << "the refused number is not reported again";
    EXPECT_EQ(changes, 0);

    save->Game().AvatarSkin.EquipNo = 3;
    harness.Step();
    EXPECT_EQ(Skin()->Name(), "Human03");
    EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(Status, RefusedChange,
                         ::testing::Values(GameStatus::GameOver, GameStatus::Complete, GameStatus::Reset),
                         [](const auto& info) { return std::string(ToString(info.param)); });

TEST_F(SkinChangerTest, ChangeRebindsTheHubAtOnceAndTheAnimatorParametersOnTheNextFrame) {
    Spawn(1);
    Engine::Animator* old = SkinAnimator();
    ASSERT_EQ(Anim()->Param().Dead.Anim(), old);
    save->Game().AvatarSkin.EquipNo = 2;
    harness.Step();
    Engine::Animator* fresh = SkinAnimator();
    EXPECT_EQ(Prov()->Anim(), fresh) << "the hub follows at once";
    // For this one frame the parameters have no live animator, so a value set through them now
    // would not reach the new skin.
    EXPECT_EQ(Anim()->Param().Dead.Anim(), nullptr) << "the parameters still name the destroyed animator";

    harness.Step();
    const auto& p = Anim()->Param();
    for (Engine::Animator* a : {p.Caught.Anim(), p.Grounded.Anim(), p.MoveSpeed.Anim(), p.Dead.Anim(), p.Release.Anim(),
                                p.Release2.Anim(), p.Complete.Anim(), p.Jump.Anim()})
        EXPECT_EQ(a, fresh);
    // Setting a status after the rebind shows that the parameters really drive the new animator
    // and do not merely point to it.
    Prov()->SetStatus(Status::Dead);
    EXPECT_TRUE(fresh->GetBool("Dead"));
}

TEST_F(SkinChangerTest, AHiddenActorIsNotReboundUntilItShowsAgain) {
    Spawn(1);
    save->Game().AvatarSkin.EquipNo = 2;
    // Hidden before the step that swaps the skin, so the swap still happens but the rebinding has
    // to wait for the actor to show.
    hostage->SetActive(false);
    harness.Step(3);
    EXPECT_EQ(Skin()->Name(), "Human02");
    EXPECT_EQ(Anim()->Param().Dead.Anim(), nullptr) << "no binding while hidden";
    hostage->SetActive(true);
    harness.Step();
    EXPECT_EQ(Anim()->Param().Dead.Anim(), Prov()->Anim());
}

TEST_F(SkinChangerTest, WithoutASaveTheBuiltSkinStays) {
    // The save goes before the hostage exists, so the hostage is instantiated from its template
    // here and finds no save from its first frame.
    Engine::DestroyNow(save->Object());
    save = nullptr;
    Engine::SceneObject* proto = harness.GetRuntime().Assets().LoadTemplate("Templates/Actor/Human");
    hostage = Engine::Instantiate(proto);
    harness.Step(2);
    ASSERT_NE(Skin(), nullptr);
    EXPECT_EQ(Skin()->Name(), "Human01");
}

}  // namespace
}  // namespace ActorTest
