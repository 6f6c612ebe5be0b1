#include "game/App/Scene/Init.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/Settings.h"
#include "engine/Input/Pointer.h"
#include "engine/Platform/Analytics.h"
#include "game/App/DefineSdk.h"
#include "game/Utility/GAUtility.h"

namespace Tessera::App::Scene {

TESSERA_REGISTER(Init);
TESSERA_CONTENT_NAME(Init, "App.Scene.Init");

void Init::Awake() {
    Engine::Runtime& rt = Engine::Runtime::Require();
    // `--log` keeps debug lines for developers; players never see them.
    // Set both ways: a game started again in the same process follows its own switch, not the last one's.
    Engine::Log::SetEnabled(rt.GetSettings().GetBool("log", "debug", false));
    rt.Input().SetMultiTouch(false);
}

void Init::Start() {
    Engine::Runtime& rt = Engine::Runtime::Require();
    Utility::GAUtility::Initialize();
    rt.Service<Engine::Analytics>().ConnectAttribution(DefineSdk::AttributionApiKey(rt.GetSettings()));
    rt.Scenes().LoadScene(StageBuildIndex, Engine::LoadSceneMode::Single);
}

}  // namespace Tessera::App::Scene
