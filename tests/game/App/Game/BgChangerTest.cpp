// The stage's sky: the background object of the stage scene shows the picture the catalogue gives the
// displayed stage number, on every material of its renderer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/SceneObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Texture.h"
#include "game/App/Game/BgChanger.h"
#include "game/App/Manager/GameData.h"
#include "game/App/Manager/ResourceManager.h"
#include "game/App/Manager/SaveManager.h"
#include "tests/game/Flow/FlowFixture.h"
#include "tests/game/Support/TempFolder.h"

using namespace Tessera;

namespace {

class BgChangerTest : public FlowSupport::FlowTest {
protected:
    // Starts the game on a save whose displayed stage number is `displayNo`.
    void BootAt(int displayNo) {
        dir.Clear();
        Engine::Testing::HarnessOptions o;
        o.dataDir = dir.String();
        Restart(o);
        auto* save = Engine::SceneObject::Create("SaveManager")->AddComponent<App::Manager::SaveManager>();
        save->Game().StageDisplayNo = displayNo;
        save->Save();
        Restart(o);
        Boot();
    }
    Engine::SceneObject* Background() { return Rt().Scenes().GetSceneByName("Stage")->Find("Stage/Background"); }
    Engine::Texture* Sky(Engine::Renderer& r, std::size_t i = 0) {
        return r.GetMaterials().at(i)->GetTexture(App::Game::BgChanger::MainTex);
    }

    GameTest::TempFolder dir{"tessera-bg-changer"};
};

TEST_F(BgChangerTest, TheBackgroundShowsThePictureOfTheDisplayedStage) {
    struct Case {
        int displayNo;
        const char* picture;
    };
    // Five displayed numbers per picture, the first from 1.
    for (const Case c : {Case{1, "Textures/Bg/Bg01"}, Case{5, "Textures/Bg/Bg02"}, Case{12, "Textures/Bg/Bg03"}}) {
        SCOPED_TRACE(c.picture);
        BootAt(c.displayNo);
        ASSERT_NE(Background(), nullptr);
        auto* renderer = Background()->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        Engine::Texture* shown = Sky(*renderer);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, App::Manager::ResourceManager::Instance()->GetStageTex());
        const auto expected = Engine::Texture::LoadPng(Rt().Assets().Resolve(c.picture));
        ASSERT_EQ(shown->Width(), expected->Width());
        for (int y : {0, expected->Height() / 2, expected->Height() - 1}) {
            const Engine::Color a = shown->GetPixel(3, y), b = expected->GetPixel(3, y);
            EXPECT_NEAR(a.r, b.r, 1e-3f) << "row " << y;
            EXPECT_NEAR(a.g, b.g, 1e-3f) << "row " << y;
            EXPECT_NEAR(a.b, b.b, 1e-3f) << "row " << y;
        }
    }
}

// A changer placed later in the stage on a renderer of two materials covers both, in copies of its own.
TEST_F(BgChangerTest, EveryMaterialOfTheRendererGetsThePicture) {
    BootAt(1);
    auto* sky = Engine::SceneObject::Create("Sky2");
    auto* renderer = sky->AddComponent<Engine::MeshRenderer>();
    auto first = std::make_unique<Engine::Material>("unlit");
    auto second = std::make_unique<Engine::Material>("unlit");
    renderer->SetSharedMaterials({first.get(), second.get()});
    sky->AddComponent<App::Game::BgChanger>();
    harness->Step(1);
    Engine::Texture* expected = App::Manager::ResourceManager::Instance()->GetStageTex();
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(Sky(*renderer, 0), expected);
    EXPECT_EQ(Sky(*renderer, 1), expected);
    EXPECT_EQ(first->GetTexture(), nullptr) << "the shared material itself is untouched";
    Engine::DestroyNow(sky);
}

// Outside the stage scene there is no resource manager: the renderer keeps its own material, and a
// changer without a renderer does nothing.
TEST_F(BgChangerTest, WithoutAResourceManagerNothingChanges) {
    auto* bare = Engine::SceneObject::Create("Bare");
    auto* plain = bare->AddComponent<Engine::MeshRenderer>();
    bare->AddComponent<App::Game::BgChanger>();
    Engine::SceneObject::Create("NoRenderer")->AddComponent<App::Game::BgChanger>();
    harness->Step(1);
    EXPECT_EQ(Sky(*plain), nullptr);
}

}  // namespace
