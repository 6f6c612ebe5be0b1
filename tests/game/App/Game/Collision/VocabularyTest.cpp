// The collision vocabulary's arithmetic (attribute masks and layer masks), surfaces with a friction of
// their own, and where a hit is delivered.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Testing/Harness.h"
#include "game/App/Game/Collision/AttrUtil.h"
#include "game/App/Game/Collision/Ground.h"
#include "game/App/Game/Collision/HitParam.h"
#include "game/App/Game/Collision/IHit.h"
#include "game/App/Layer.h"
#include "tests/game/Support/DesignerFields.h"

namespace Collision = Tessera::App::Game::Collision;
using Collision::Attr;
using Collision::AttrUtil;
using Tessera::App::Layer;

namespace {

// `mask` is the expected result of Get(), written as shifts by the enum's values so that each row
// shows which bits it claims.
struct MaskCase {
    const char* name;
    std::vector<Attr> attrs;
    int mask;
};

class AttrMask : public ::testing::TestWithParam<MaskCase> {};

// Get() joins one bit per listed value and Not() is its complement, so an empty list gives 0 and
// -1. None has the value 0 and therefore takes bit 0: listing it gives 1, which is not the same as
// listing nothing.
TEST_P(AttrMask, EachValueIsItsOwnBitAndNoneStillTakesBitZero) {
    EXPECT_EQ(AttrUtil::Get(GetParam().attrs), GetParam().mask);
    EXPECT_EQ(AttrUtil::Not(GetParam().attrs), ~GetParam().mask);
}

// The "twice" row tells joining from adding: Wall listed two times stays 4, where a sum would give
// 8. "glideBurn" is 2 | 4096 = 4098.
INSTANTIATE_TEST_SUITE_P(Table, AttrMask,
                         ::testing::Values(MaskCase{"empty", {}, 0}, MaskCase{"none", {Attr::None}, 1},
                                           MaskCase{"glideBurn", {Attr::Glide, Attr::Burn}, (1 << 1) | (1 << 12)},
                                           MaskCase{"twice", {Attr::Wall, Attr::Wall}, 1 << 2},
                                           MaskCase{"bodyM", {Attr::BodyM}, 1 << 16}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
    int a, b;
    bool shared;
};

class AttrCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AttrCheck, SharesABitOnlyWhenTheAndIsPositive) {
    EXPECT_EQ(AttrUtil::Check(GetParam().a, GetParam().b), GetParam().shared);
}

// The sign of the AND decides. -1 & INT_MIN is INT_MIN, negative, so a shared bit 31 does not
// count. INT_MIN | 1 against -1 also shares bit 0, yet the result stays negative and the answer is
// still false. 1 << 30 is the highest single bit that can match, and 3 & 2 = 2 is the ordinary
// case.
INSTANTIATE_TEST_SUITE_P(Table, AttrCheck,
                         ::testing::Values(CheckCase{0, 0, false}, CheckCase{-1, 0, false},
                                           CheckCase{0x7fffffff, 0, false}, CheckCase{INT_MIN, INT_MIN, false},
                                           CheckCase{-1, INT_MIN, false}, CheckCase{3, 2, true},
                                           CheckCase{INT_MIN | 1, -1, false}, CheckCase{1 << 30, -1, true},
                                           CheckCase{4, 3, false}));

TEST(LayerMasks, MasksOfTheNamedLayers) {
    Engine::Testing::Harness harness;  // the layer table is the runtime's
    const int rope = 1 << Layer::Number(Layer::Rope), ignore = 1 << Layer::Number(Layer::IgnoreHuman);
    // Rules out the -1 of an unknown name, which would make the shifts above meaningless for the
    // checks that follow.
    ASSERT_GT(Layer::Number(Layer::Rope), 0);
    ASSERT_NE(rope, ignore);
    EXPECT_EQ(Layer::Mask(Layer::Rope), rope);
    EXPECT_EQ(Layer::Inverse(Layer::Rope), ~rope);
    EXPECT_LT(Layer::Inverse(Layer::Rope), 0) << "bit 31 stays set";
    // Exclusive() differs from Inverse() in leaving bit 31 clear, so its result is never negative.
    // Two of them can be ANDed to drop both layers at once.
    EXPECT_EQ(Layer::Exclusive(Layer::Rope) & Layer::Exclusive(Layer::IgnoreHuman), INT_MAX & ~rope & ~ignore);
    EXPECT_EQ(Layer::Number("NoSuchLayer"), -1);
    // Number() gives -1, whose low five bits are 31, hence 1 << 31. Exclusive() then removes only
    // bit 31, which it leaves clear anyway, and INT_MAX remains: an unknown name excludes no
    // layer.
    EXPECT_EQ(Layer::Mask("NoSuchLayer"), INT_MIN) << "an unknown name reads as layer 31";
    EXPECT_EQ(Layer::Exclusive("NoSuchLayer"), INT_MAX);
    // Each name has to exist in the runtime's table. The message prints the one that does not.
    for (std::string_view name :
         {Layer::Default, Layer::Human, Layer::HumanColl, Layer::IgnoreRope, Layer::Enemy, Layer::EnemyZone,
          Layer::HumanEnemy, Layer::Detection, Layer::Shell, Layer::Gimmick, Layer::Cage})
        EXPECT_GE(Layer::Number(name), 0) << name;
}

// The parameter is the ground's own switch: true means it brings its friction along, false means
// the value is set but must be ignored.
class GroundFriction : public ::testing::TestWithParam<bool> {};

TEST_P(GroundFriction, AGroundWithItsOwnFrictionChangesOnlyItsOwnCopyOfTheMaterial) {
    Engine::Testing::Harness harness;
    Engine::PhysicMaterial shared;
    shared.SetDynamicFriction(0.6f);
    Engine::SceneObject* slope = Engine::SceneObject::Create("Slope");
    auto* ground = slope->AddComponent<Collision::Ground>();
    GameTest::SetField(ground, "_IsDynamicFriction", GetParam());
    GameTest::SetField(ground, "_DynamicFriction", 0.05f);
    // The collider sits on a child, so the ground must reach the surfaces below it and not just
    // its own object. The material is assigned before the step in which the ground does its work.
    Engine::SceneObject* surface = Engine::SceneObject::Create("Surface", slope);
    auto* box = surface->AddComponent<Engine::BoxCollider>();
    box->SetSharedMaterial(&shared);
    harness.Step();
    EXPECT_EQ(box->SurfaceMaterial().DynamicFriction(), GetParam() ? 0.05f : 0.6f);
    // With the switch on, the box must have moved to a copy of its own. Writing 0.05 into the
    // shared material would change every other surface that uses it.
    EXPECT_EQ(box->SharedMaterial() == &shared, !GetParam()) << "the asset itself is never written";
    EXPECT_EQ(shared.DynamicFriction(), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Table, GroundFriction, ::testing::Bool());

class Receiver : public Engine::Behaviour, public Collision::IHit {
public:
    void OnHit(const Collision::HitParam&) override { ++hits; }
    int hits = 0;
};

// Actor and Arm both carry a receiver and Hand carries none. From Hand the search meets Arm before
// Actor, from Arm it stops at once, and Rock, with no receiver at all, gives null. No step is
// needed, as the lookup depends only on the hierarchy.
TEST(HitDelivery, TheReceiverOnTheStruckObjectElseTheNearestAncestor) {
    Engine::Testing::Harness harness;
    Engine::SceneObject* actor = Engine::SceneObject::Create("Actor");
    auto* outer = actor->AddComponent<Receiver>();
    Engine::SceneObject* arm = Engine::SceneObject::Create("Arm", actor);
    auto* inner = arm->AddComponent<Receiver>();
    Engine::SceneObject* hand = Engine::SceneObject::Create("Hand", arm);
    auto* handBox = hand->AddComponent<Engine::BoxCollider>();
    auto* armBox = arm->AddComponent<Engine::BoxCollider>();
    auto* loose = Engine::SceneObject::Create("Rock")->AddComponent<Engine::BoxCollider>();
    EXPECT_EQ(Collision::IHit::Find(*handBox), inner);
    EXPECT_EQ(Collision::IHit::Find(*armBox), inner);
    EXPECT_EQ(Collision::IHit::Find(*loose), nullptr);
    EXPECT_NE(Collision::IHit::Find(*handBox), outer);
}

}  // namespace
