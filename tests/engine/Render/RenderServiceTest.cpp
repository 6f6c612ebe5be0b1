// The draw service with the null back-end: what reaches the back-end, in which order, and that a
// windowless drawing runtime keeps the screen size and the camera conversions.
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/NullBackend.h"
#include "engine/Render/Primitives.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/Screen.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/Render/Shader.h"
#include "engine/Render/SpriteRenderer.h"

namespace {

using namespace Engine;

class DrawingRuntime : public ::testing::Test {
protected:
    // The options are built in place because the runtime takes them in its constructor. It must
    // stay declared before service, which is looked up from it.
    Runtime runtime{[] {
        RuntimeOptions o;
        o.headless = false;
        return o;
    }()};
    RenderService& service = RenderService::Of(runtime);
    Camera* camera = nullptr;

    void SetUp() override {
        auto* obj = SceneObject::Create("Main Camera");
        obj->SetTag("MainCamera");
        // From z = -10 the camera looks along +z, so an object at z on its axis is z + 10 away:
        // the depth tests below rest on this.
        obj->GetTransform().SetLocalPosition({0, 0, -10});
        camera = obj->AddComponent<Camera>();
    }
    MeshRenderer* Cube(const char* name, const Vector3& at, Material* material = nullptr) {
        auto* obj = Primitives::CreateObject(PrimitiveType::Cube, name);
        obj->GetTransform().SetLocalPosition(at);
        auto* r = obj->GetComponent<MeshRenderer>();
        // Without a material the cube keeps the one its primitive came with. A material passed in
        // is held by pointer and must outlive the collecting of items.
        if (material) r->SetSharedMaterial(material);
        return r;
    }
};

TEST_F(DrawingRuntime, TheNullBackEndDrawsNothingButScreenSizeAndConversionsHold) {
    Cube("Box", {0, 0, 0});
    runtime.Frame();
    // A cast to a reference throws if the type does not match, so the test fails here should
    // another back-end be in use.
    auto& null = dynamic_cast<NullBackend&>(service.Backend());
    EXPECT_EQ(null.Frames(), 1);
    EXPECT_EQ(null.Items(), 1u);
    EXPECT_FALSE(null.DrawsPixels());
    EXPECT_EQ(Screen::Width(), Screen::ReferenceWidth);
    EXPECT_EQ(Screen::Height(), Screen::ReferenceHeight);
    EXPECT_EQ(Camera::Main(), camera);
    const Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 320, 1e-3f);
    EXPECT_NEAR(s.y, 568, 1e-3f);
    Texture out(3, 3);
    // A red pixel serves as a marker: a read-back that wrote anything to the image would overwrite
    // it.
    out.SetPixel(1, 1, {1, 0, 0, 1});
    service.ReadPixels(nullptr, out);
    EXPECT_EQ(out.GetPixel(1, 1), (Color{1, 0, 0, 1})) << "read-backs leave images untouched";
}

TEST_F(DrawingRuntime, ScreenPassesReachTheBackEndAfterTheCameras) {
    auto pass = ScreenPasses::Add(runtime, 0, [](std::vector<ScreenQuad>& out) {
        out.push_back(ScreenQuad::Rect({0, 0}, {10, 10}, {1, 1, 1, 1}));
        out.push_back(ScreenQuad::Rect({5, 5}, {20, 20}, {1, 0, 0, 1}));
    });
    runtime.Frame();
    EXPECT_EQ(dynamic_cast<NullBackend&>(service.Backend()).Quads(), 2u);
    pass.Dispose();
    runtime.Frame();
    // The back-end's count runs on over frames. It stays at 2 because the disposed pass adds
    // nothing; were it still called, the count would be 4.
    EXPECT_EQ(dynamic_cast<NullBackend&>(service.Backend()).Quads(), 2u);
}

TEST_F(DrawingRuntime, SolidThingsDrawFirstAndSeeThroughOnesFarToNear) {
    Material glass("transparent");
    Cube("Near glass", {0, 0, -2}, &glass);
    Cube("Solid", {0, 0, 5});
    Cube("Far glass", {0, 0, 3}, &glass);
    auto* sprite = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSortingOrder(5);
    // Distances are 8 for the near glass, 15 for the solid cube, 13 for the far glass and 10 for
    // the sprite. The solid cube comes first although it is the farthest, and the sprite last
    // although it stands between the two panes.
    const auto items = service.CollectItems(camera->View());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].queue, 2000);
    EXPECT_LT(items[2].depth, items[1].depth) << "far glass, then near glass";
    EXPECT_EQ(items[3].sortingOrder, 5) << "a higher order draws over the rest of its queue";
}

// Solid items run by shader (so the back-end changes program seldom), near to far within a run and not
// regrouped by material; see-through ones stay far to near whatever their shader.
TEST_F(DrawingRuntime, SolidThingsRunByShaderThenNearToFar) {
    Material red("lit"), blue("lit"), flat("unlit"), glass("transparent"), picture("sprite");
    Cube("Lit far", {0, 0, 6}, &red);
    Cube("Flat near", {0, 0, -1}, &flat);
    Cube("Lit near", {0, 0, 1}, &blue);
    Cube("Lit middle", {0, 0, 3}, &red);
    Cube("Glass near", {0, 0, 0}, &glass);
    Cube("Picture far", {0, 0, 4}, &picture);
    const auto items = service.CollectItems(camera->View());
    // Must hold before the loop, which indexes the six entries of order by item.
    ASSERT_EQ(items.size(), 6u);
    // The lit cubes come at distances 11, 13 and 16, then the flat one, though at 9 it is the
    // nearest of all: shader goes before distance. Of the see-through ones the picture at 14
    // precedes the glass at 10, although their shaders differ.
    const Material* order[] = {&blue, &red, &red, &flat, &picture, &glass};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].material, order[i]) << "item " << i;
}

TEST_F(DrawingRuntime, TheCullingMaskLeavesOutLayers) {
    Cube("Shown", {0, 0, 0});
    Cube("Hidden", {1, 0, 0})->Object()->SetLayer(5);
    // Each layer has one bit in the mask; this clears bit 5 and leaves the others set.
    camera->SetCullingMask(~(1 << 5));
    EXPECT_EQ(service.CollectItems(camera->View()).size(), 1u);
}

TEST_F(DrawingRuntime, MissingShadersAndTexturesFallBackWithOneError) {
    std::vector<std::string> errors;
    // The sink refers to the local list of errors, so it has to be taken out again before the test
    // returns.
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    EXPECT_EQ(service.FindShader("no-such-shader").Name(), "fallback");
    // Asked for a second time, as is the texture below, to show that a repeated miss is not logged
    // again.
    service.FindShader("no-such-shader");
    EXPECT_EQ(service.LoadTexture("Textures/NoSuchPicture"), nullptr);
    service.LoadTexture("Textures/NoSuchPicture");
    Log::SetSink({});
    // Four failing calls but two missing names, so one error for each name.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_NE(service.LoadTexture("Textures/Checker"), nullptr);
}

TEST_F(DrawingRuntime, SortingLayersOrderByTheirList) {
    service.SetSortingLayers({"Back", "Default", "Front"});
    EXPECT_LT(service.SortingLayerIndex("Back"), service.SortingLayerIndex("Default"));
    // Front is the last layer listed, so a layer that is not in the list sorts above all that are.
    EXPECT_LT(service.SortingLayerIndex("Front"), service.SortingLayerIndex("Unlisted"));
}

}  // namespace
