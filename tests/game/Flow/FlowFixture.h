// A harness on the real content with the game's types registered, for playing the game from its boot.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Scene/Stage.h"
#include "game/App/Manager/UIManager.h"

namespace FlowSupport {

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        ResetStatics();
        harness = std::make_unique<Engine::Testing::Harness>();
    }
    ~FlowTest() override {
        harness.reset();
        ResetStatics();
    }
    static void ResetStatics() {
        using GC = Tessera::App::Manager::GameController;
        GC::SetTransition(GC::TransitionType::Top);
        Tessera::App::Scene::Stage::SetIsRetry(false);
        Tessera::App::Manager::UIManager::SetIsAds(false);
    }
    // A fresh start of the game: the statics as at program start and a new runtime (the old one goes
    // first, since only one runtime runs at a time).
    void Restart(Engine::Testing::HarnessOptions options = {}) {
        harness.reset();
        ResetStatics();
        harness = std::make_unique<Engine::Testing::Harness>(std::move(options));
    }
    // Boots as the player would: build index 0, which opens the stage scene.
    void Boot() {
        harness->LoadScene(0);
        harness->Step(2);
    }
    Engine::Runtime& Rt() { return harness->GetRuntime(); }
    std::string ActiveScene() { return Rt().Scenes().ActiveScene() ? Rt().Scenes().ActiveScene()->Name() : ""; }
    std::unique_ptr<Engine::Testing::Harness> harness;
};

}  // namespace FlowSupport
