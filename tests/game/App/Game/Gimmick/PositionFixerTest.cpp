// An object pinned to where it started, whatever moved it during the frame.
#include <gtest/gtest.h>

#include "GimmickFixture.h"
#include "game/App/Game/PositionFixer.h"

using namespace GimmickTest;

namespace {

class PositionFixerTest : public GimmickTestBase {};

// The label starts at 3 + 1 = 4 in world height. The crate has to drop by more than 0.5 for the
// test to mean anything, since a parent at rest would leave the label in place even without the
// fixer.
TEST_F(PositionFixerTest, APinnedChildStaysPutWhileItsParentFalls) {
    Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
    crate->GetTransform().SetPosition({0, 3, 0});
    crate->AddComponent<Engine::RigidBody>();
    crate->AddComponent<Engine::BoxCollider>();
    Engine::SceneObject* label = Engine::SceneObject::Create("Label", crate);
    label->GetTransform().SetLocalPosition({0, 1, 0});
    label->AddComponent<Tessera::App::Game::PositionFixer>();
    harness.Step(30);
    EXPECT_LT(crate->GetTransform().Position().y, 2.5f);
    // Compared exactly, so drift is not tolerated.
    EXPECT_EQ(label->GetTransform().Position(), Engine::Vector3(0, 4, 0));
}

}  // namespace
