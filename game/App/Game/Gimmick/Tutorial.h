// The hint that shows the first swipe; it goes away once its rope has been cut.
#pragma once

#include <string>

#include "engine/Animation/IAnimationEventReceiver.h"
#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tessera::App::Game::Gimmick {

class Tutorial : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
    TESSERA_TYPE(Tutorial);

public:
    void Start() override;
    // Wipes the swipe's trail, so a new pass of the hint does not draw a line back to where it starts.
    void OnReset();
    // The hint's clip calls "OnReset" where each pass begins.
    void SendEvent(const std::string& name, const Engine::AnimationEventArg& arg) override;

private:
    Engine::Ref<Engine::SceneObject> _Rope;
};

}  // namespace Tessera::App::Game::Gimmick
