// The drawing test scene loads and runs headless with every drawing component registered.
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Testing/Harness.h"

namespace {

TEST(RenderScene, TheTestSceneRunsHeadless) {
    Engine::Testing::Harness harness;
    // Asserted, not merely expected, since everything below works on objects of this scene.
    ASSERT_NE(harness.LoadScene("RenderTest"), nullptr);
    Engine::Camera* main = Engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    auto* cube = main->Object()->GetScene()->Find("Cube");
    ASSERT_NE(cube, nullptr);
    // The cube lies on the camera's axis, so it lands in the middle of the 640 x 1136 screen: 640
    // / 2 = 320 and 1136 / 2 = 568.
    const Engine::Vector3 s = main->WorldToScreenPoint(cube->GetTransform().Position());
    EXPECT_NEAR(s.x, 320, 0.5f);
    EXPECT_NEAR(s.y, 568, 0.5f);

    auto* sparks = main->Object()->GetScene()->Find("Sparks")->GetComponent<Engine::ParticleSystem>();
    harness.Step();
    EXPECT_EQ(sparks->ParticleCount(), 40);
    // Long enough for emission to end and the last spark to die.
    harness.StepSeconds(4.1);
    EXPECT_FALSE(sparks->IsAlive());
}

}  // namespace
