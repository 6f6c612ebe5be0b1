// The stage scene's frame as the player sees it: the camera's view of the play plane, the sky filling the
// screen behind it, and the popup texts in the proportional title face.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Font.h"
#include "engine/UI/FontLibrary.h"
#include "engine/UI/Text.h"

namespace {

using Engine::Vector3;

class StageFrame : public FlowSupport::FlowTest {
protected:
    Engine::SceneObject* Find(const std::string& path) { return Rt().Scenes().GetSceneByName("Stage")->Find(path); }
};

TEST_F(StageFrame, TheCameraSeesThePlayPlaneAsTheLayoutsAreDesignedFor) {
    Boot();
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Object(), Find("Stage/Main Camera"));
    EXPECT_FALSE(camera->Orthographic());
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 0, -14));
    EXPECT_NEAR(glm::distance(camera->GetTransform().Forward(), Vector3(0, 0, 1)), 0, 1e-6f);
    // On the 640 x 1136 screen the plane z = 0 spans x in [-3.2, 3.2] and y in [-5.68, 5.68].
    struct Corner {
        Vector3 viewport;
        Vector3 world;
    };
    for (const Corner c : {Corner{{0, 0, 14}, {-3.2f, -5.68f, 0}}, Corner{{1, 1, 14}, {3.2f, 5.68f, 0}},
                           Corner{{0.5f, 0.5f, 14}, {0, 0, 0}}}) {
        const Vector3 w = camera->ViewportToWorldPoint(c.viewport);
        EXPECT_NEAR(glm::distance(w, c.world), 0, 1e-3f) << w.x << " " << w.y << " " << w.z;
    }
}

TEST_F(StageFrame, TheSkyFillsTheWholeScreenFarBehindThePlayPlane) {
    Boot();
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    Engine::SceneObject* background = Find("Stage/Background");
    ASSERT_NE(background, nullptr);
    auto* renderer = background->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const float z = background->GetTransform().Position().z;
    EXPECT_GE(z, 10.0f);
    const float depth = z - camera->GetTransform().Position().z;
    EXPECT_LT(depth, camera->FarClipPlane());
    // Every edge of the screen, seen at the sky's depth, lands on the quad (its bounds are flat in z).
    const Engine::Bounds sky = renderer->WorldBounds();
    for (float x : {0.0f, 0.5f, 1.0f})
        for (float y : {0.0f, 0.5f, 1.0f}) {
            const Vector3 p = camera->ViewportToWorldPoint({x, y, depth});
            EXPECT_LE(std::abs(p.x - sky.center.x), sky.extents.x) << x << "," << y;
            EXPECT_LE(std::abs(p.y - sky.center.y), sky.extents.y) << x << "," << y;
        }
}

TEST_F(StageFrame, PopupTextsUseTheProportionalTitleFace) {
    Boot();
    Engine::SceneObject* popup = Find("Stage/Canvas/MessagePopup");
    ASSERT_NE(popup, nullptr);
    const std::string& face = Rt().Service<Engine::FontLibrary>().TitleFile();
    EXPECT_NE(face, Rt().Service<Engine::FontLibrary>().DefaultFile());
    const auto texts = popup->GetComponentsInChildren<Engine::Text>(true);
    ASSERT_EQ(texts.size(), 4u);
    for (Engine::Text* text : texts) {
        ASSERT_NE(text->GetFont(), nullptr);
        EXPECT_EQ(text->GetFont()->File(), face) << text->Object()->Name();
    }
}

}  // namespace
