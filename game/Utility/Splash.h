// The boot splash: covers the first scene load and fades out once another scene is active.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class IAlphaTarget;
}

namespace Tessera::Utility {

class Splash : public Engine::Behaviour {
    TESSERA_TYPE(Splash);

public:
    void Awake() override;
    void Update() override;

private:
    float _FadeSec = 0.5f;
    Engine::Ref<Engine::IAlphaTarget> _Splash;
    int _BuildIndex = -1;
};

}  // namespace Tessera::Utility
