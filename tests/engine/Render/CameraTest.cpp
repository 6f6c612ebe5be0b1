// Camera conversions between world, viewport and screen points, headless (they use the screen size).
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Screen.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::Camera;
using Engine::Vector3;

// The tolerance is absolute and applies to each component by itself. The checks do not stop at the
// first failure, so one bad axis does not hide the others.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// One camera set-up; every TEST_P of the suite runs once for each. The name becomes part of the
// test's name, so it must be unique and free of spaces.
struct Pose {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

class CameraConversions : public ::testing::TestWithParam<Pose> {
protected:
    // As a member, the harness exists before SetUp creates the camera object and lasts until the
    // test body is done.
    Engine::Testing::Harness harness;
    Camera* camera = nullptr;
    void SetUp() override {
        auto* obj = Engine::SceneObject::Create("Camera");
        obj->GetTransform().SetLocalPosition(GetParam().position);
        obj->GetTransform().SetLocalEulerAngles(GetParam().euler);
        camera = obj->AddComponent<Camera>();
        camera->SetOrthographic(GetParam().orthographic);
        // Both lens values are set for every pose, but the projection decides which one counts:
        // the size for orthographic poses, where 4 spans 8 units of height, and the field of view
        // for perspective ones.
        camera->SetOrthographicSize(4);
        camera->SetFieldOfView(50);
    }
};

TEST_P(CameraConversions, WorldToScreenToWorldComesBack) {
    for (const Vector3 world : {Vector3(0, 0, 0), Vector3(1.5f, -2, 0.5f), Vector3(-3, 2.5f, 4), Vector3(0.2f, 0.1f, -1)}) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // The z of a screen point is its distance in front of the camera, and the way back needs
        // it. A point nearer than the near plane would make the comparison meaningless, so the
        // test stops there.
        ASSERT_GT(screen.z, camera->NearClipPlane()) << "test points lie in front of the camera";
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
    }
}

TEST_P(CameraConversions, ScreenToWorldToScreenComesBack) {
    // The centre, two opposite corners and an inner point of the 640 x 1136 screen, each at
    // another depth.
    for (const Vector3 screen : {Vector3(320, 568, 10), Vector3(0, 0, 1), Vector3(640, 1136, 25), Vector3(100, 900, 3)}) {
        const Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
        // Looser than the default because these are pixels: near 1136 a float's own steps are
        // about 1e-4, and two conversions add their rounding.
        ExpectNear(back, screen, 2e-2f);
    }
}

TEST_P(CameraConversions, TheRayThroughAPointsScreenPositionPassesThroughThePoint) {
    const Vector3 world(1, -1.5f, 2);
    const Engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // With a direction of unit length, this dot product is the distance along the ray to the spot
    // closest to the point. If the ray passes through the point, GetPoint at that distance gives
    // the point itself.
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_GT(along, 0);
    ExpectNear(ray.GetPoint(along), world);
}

TEST_P(CameraConversions, TheScreenCentreLooksAlongTheCameraForward) {
    // Half of 640 and half of 1136. The direction depends on x and y, so the depth can stay 0.
    const Engine::Ray ray = camera->ScreenPointToRay({320, 568, 0});
    ExpectNear(ray.direction, camera->GetTransform().Forward(), 1e-4f);
}

// Each projection is tried looking straight ahead and turned about, so an error in the rotation
// cannot hide behind zero angles.
INSTANTIATE_TEST_SUITE_P(Poses, CameraConversions,
                         ::testing::Values(Pose{"PerspectiveAhead", false, {0, 1, -10}, {0, 0, 0}},
                                           Pose{"PerspectiveTurned", false, {2, 3, -8}, {15, -10, 5}},
                                           Pose{"OrthographicAhead", true, {0, 0, -10}, {0, 0, 0}},
                                           Pose{"OrthographicTurned", true, {-1, 2, -6}, {-20, 30, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenPixelsFollowTheScreenSizeAndTheViewportRect) {
    Engine::Testing::Harness harness;
    auto* cam = Engine::SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->GetTransform().SetLocalPosition({0, 0, -10});
    EXPECT_EQ(cam->PixelWidth(), Engine::Screen::ReferenceWidth);
    EXPECT_EQ(cam->PixelHeight(), Engine::Screen::ReferenceHeight);
    // The origin lies straight ahead of the camera, so it lands on the screen's centre; the depth
    // is 10 because the camera stands at z = -10.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {320, 568, 10});
    // An orthographic camera of size 5 spans 10 units from bottom to top.
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 5, 0}).y, 1136, 1e-2f);
    // The rect holds x, y, width and height as fractions of the screen. The right half is 640 *
    // 0.5 = 320 pixels wide and starts at 320, so its centre is at 320 + 160 = 480.
    cam->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam->PixelWidth(), 320);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 480, 1e-2f);

    Engine::Screen::SetSize(1080, 1920);
    cam->SetRect({0, 0, 1, 1});
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 540, 1e-2f);
    // The screen size is shared by the whole process, so it is put back for later tests.
    Engine::Screen::SetSize(Engine::Screen::ReferenceWidth, Engine::Screen::ReferenceHeight);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    Engine::Testing::Harness harness;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* other = Engine::SceneObject::Create("Other")->AddComponent<Camera>();
    // Being enabled is not enough: without the tag a camera is not found.
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* mainObject = Engine::SceneObject::Create("Main");
    mainObject->SetTag("MainCamera");
    auto* main = mainObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabled again first, so that the next check depends on the inactive object alone.
    main->SetEnabled(true);
    mainObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)other;
}

TEST(Camera, DrawOrderPutsTargetCamerasFirstThenDepth) {
    Engine::Testing::Harness harness;
    auto* a = Engine::SceneObject::Create("A")->AddComponent<Camera>();
    auto* b = Engine::SceneObject::Create("B")->AddComponent<Camera>();
    auto* c = Engine::SceneObject::Create("C")->AddComponent<Camera>();
    a->SetDepth(1);
    b->SetDepth(-1);
    Engine::RenderTexture target(16, 16);
    c->SetTargetTexture(&target);
    c->SetDepth(5);
    // c comes first although its depth of 5 is the highest, because it draws to a texture. The
    // other two follow by rising depth, -1 before 1, which is not the order they were created in.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{c, b, a}));
    EXPECT_EQ(c->PixelWidth(), 16);
}

}  // namespace
