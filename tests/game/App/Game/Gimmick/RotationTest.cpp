// A spinner drives the body it names at a constant rate about the view axis, whatever else touches it.
#include <gtest/gtest.h>

#include <cmath>

#include "GimmickFixture.h"
#include "game/App/Game/Gimmick/Rotation.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Tessera::App::Game::Gimmick::Rotation;

namespace {

class RotationTest : public GimmickTestBase {
protected:
    // A floating blade held by a spinner on a separate object, as a layout may wire it.
    Rotation* MakeSpinner(nlohmann::json fields = nlohmann::json::object()) {
        blade = Engine::SceneObject::Create("Blade");
        body = blade->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        blade->AddComponent<Engine::BoxCollider>()->SetSize({2, 0.2f, 0.2f});
        auto* spin = Engine::SceneObject::Create("Spinner")->AddComponent<Rotation>();
        GameTest::SetRef(spin, "_Rigid", body);
        for (auto& [k, v] : fields.items()) GameTest::SetField(spin, k, v);
        return spin;
    }
    Engine::SceneObject* blade = nullptr;
    Engine::RigidBody* body = nullptr;
};

TEST_F(RotationTest, SpinsClockwiseAtOneRadianASecondByDefault) {
    MakeSpinner();
    harness.Step(3);
    EXPECT_NEAR(body->AngularVelocity().z, -1, 1e-4f);
    EXPECT_NEAR(body->AngularVelocity().x, 0, 1e-5f);
    const float before = Engine::Math::EulerAngles(blade->GetTransform().Rotation()).z;
    harness.StepSeconds(0.5);
    const float turned = std::remainder(Engine::Math::EulerAngles(blade->GetTransform().Rotation()).z - before, 360.0f);
    EXPECT_NEAR(turned, -0.5f * Engine::Math::Rad2Deg, 1.5f) << "degrees in half a second";
}

TEST_F(RotationTest, TakesItsRateBackEveryPhysicsStep) {
    MakeSpinner({{"_Speed", 2.5}});
    harness.Step(2);
    // A knock, as a falling crate would give it.
    body->SetAngularVelocity({0.5f, 0, -4});
    harness.Step();
    EXPECT_NEAR(body->AngularVelocity().z, 2.5f, 1e-4f);
    EXPECT_NEAR(body->AngularVelocity().x, 0, 1e-5f);
}

}  // namespace
