// Material properties, copies, fades, and renderers' own copies of shared materials.
#include <gtest/gtest.h>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/SceneObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::Color;
using Engine::Material;

TEST(Material, NamedPropertiesKeepTheirKindAndDefaults) {
    Material m("unlit");
    EXPECT_EQ(m.GetColor(), (Color{1, 1, 1, 1})) << "the default tint is white";
    m.SetColor("_Tint", {0.5f, 0.25f, 0, 1});
    m.SetFloat("_Glossiness", 0.7f);
    m.SetVector("_Wind", {1, 2, 3, 4});
    m.SetMatrix("_LTWM", Engine::Matrix4(2.0f));
    EXPECT_EQ(m.GetColor("_Tint"), (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(m.GetVector("_Wind"), Engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetMatrix("_LTWM"), Engine::Matrix4(2.0f));
    // Reading a property that was never set gives 0 and does not create it, as the check after the
    // read shows.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetTexture(), nullptr);
}

TEST(Material, TextureOffsetAndScaleShareOneVector) {
    Material m;
    EXPECT_EQ(m.GetTextureScale(), Engine::Vector2(1, 1));
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureScale("_MainTex", {2, 3});
    // The scale fills x and y and the offset z and w, so (2, 3) and (0.25, 0.5) become (2, 3,
    // 0.25, 0.5). Setting the scale second must leave the offset in place.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Engine::Vector4(2, 3, 0.25f, 0.5f));
    EXPECT_EQ(m.GetTextureOffset(), Engine::Vector2(0.25f, 0.5f));
}

TEST(Material, AlphaIsTheColoursAlphaAndACopyFadesOnItsOwn) {
    Material m("transparent");
    m.SetColor({0.2f, 0.4f, 0.6f, 1});
    Material copy(m);
    // Fading changes the copy's alpha only: its green stays at 0.4, and the original stays opaque
    // at 1.
    copy.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(copy.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(copy.GetColor().g, 0.4f) << "the colour is kept";
    EXPECT_FLOAT_EQ(m.Alpha(), 1.0f);
    EXPECT_EQ(copy.ShaderName(), "transparent");
}

TEST(Material, LoadsFromAJsonAsset) {
    Engine::Testing::Harness harness;
    auto* m = harness.GetRuntime().Assets().Load<Material>("Materials/RenderTestCube");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ShaderName(), "lit");
    EXPECT_FLOAT_EQ(m->GetColor().r, 0.9f);
}

TEST(Material, ARenderersOwnCopyLeavesTheSharedMaterialAlone) {
    Engine::Testing::Harness harness;
    Material shared;
    auto* a = Engine::SceneObject::Create("A")->AddComponent<Engine::MeshRenderer>();
    auto* b = Engine::SceneObject::Create("B")->AddComponent<Engine::MeshRenderer>();
    a->SetSharedMaterial(&shared);
    b->SetSharedMaterial(&shared);
    // The first call copies the shared material and puts the copy on this renderer, so
    // SharedMaterial also returns the copy from then on. Later calls give the same pointer, and b
    // still uses the original.
    Material* own = a->GetMaterial();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(a->GetMaterial(), own) << "made once";
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(shared.GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(b->SharedMaterial(), &shared);
    EXPECT_EQ(a->SharedMaterial(), own);
}

}  // namespace
