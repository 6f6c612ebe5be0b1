// The scene-change button as a player taps it: the decide sound, then the change of scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputHandler.h"
#include "engine/UI/RectTransform.h"
#include "game/App/Manager/SceneManager.h"
#include "game/App/Manager/SoundManager.h"
#include "game/App/Scene/Changer.h"
#include "tests/game/Support/DesignerFields.h"
#include "tests/game/Support/Tap.h"

using Engine::SceneObject;
using Tessera::App::Manager::SceneManager;
using Tessera::App::Manager::SoundManager;

namespace {

// The pool holds two voices of the decide sound, and the test uses them as a counter: voice 0
// sounding means one accepted tap, and voice 1 sounding as well means two.
TEST(Changer, ATapPlaysDecideAndChangesTheSceneOnlyOncePerInterval) {
    Engine::Testing::Harness harness;
    SceneObject::Create("SceneManager")->AddComponent<SceneManager>();
    SceneObject* o = SceneObject::Create("SoundManager");
    // Kept switched off while the pool list is filled in, so that the hooks run on activation find
    // it set.
    o->SetActive(false);
    auto* sound = o->AddComponent<SoundManager>();
    GameTest::SetField(sound, "_PoolSe", nlohmann::json::parse(R"([{"Clip": "Sounds/Decide", "Num": 2}])"));
    o->SetActive(true);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::InputHandler>();
    SceneObject* b = SceneObject::Create("Button", canvas);
    b->AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
    b->AddComponent<Engine::Image>();
    auto* button = b->AddComponent<Engine::Button>();
    // The same order for the button: the target scene's name is in place before the changer
    // becomes active.
    b->SetActive(false);
    auto* changer = b->AddComponent<Tessera::App::Scene::Changer>();
    GameTest::SetField(changer, "_Name", "RenderTest");
    b->SetActive(true);
    harness.Step();

    GameTest::Tap(harness, button);
    EXPECT_TRUE(sound->IsPlayingSe(SoundManager::Se::Decide, 0));
    // The later taps use this same button, so the test relies on it outliving the change of scene.
    EXPECT_EQ(SceneManager::Instance()->ActiveName(), "RenderTest");
    GameTest::Tap(harness, button);
    EXPECT_FALSE(sound->IsPlayingSe(SoundManager::Se::Decide, 1)) << "a second tap within 0.1 s is ignored";
    // 0.15 s takes the next tap past the 0.1 s filter, yet is short enough for voice 0 to be still
    // sounding, which sends the third tap's sound to voice 1.
    harness.StepSeconds(0.15);
    GameTest::Tap(harness, button);
    EXPECT_TRUE(sound->IsPlayingSe(SoundManager::Se::Decide, 1)) << "the first one still sounds";
}

}  // namespace
