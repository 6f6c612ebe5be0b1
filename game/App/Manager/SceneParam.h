// One scene event record: which scene, its camera order during the change, the callback the animating
// scene invokes when its fade ends, and the caller's parameter for the target scene.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "game/App/Manager/SceneEvent.h"

namespace Tessera::App::Manager {

struct SceneParam {
    SceneEvent Event = SceneEvent::PreLoad;
    std::string Name;
    int Priority = 0;
    std::function<void()> CallbackAnim;
    std::any Param;
};

}  // namespace Tessera::App::Manager
