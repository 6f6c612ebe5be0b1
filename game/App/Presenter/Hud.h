// The stage HUD: the retry button and the stage number, usable only while the stage is played.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Tessera::App::Presenter {

class Hud : public Engine::Behaviour {
    TESSERA_TYPE(Hud);

public:
    static constexpr float StageNumberFadeSec = 0.2f;
    static constexpr double HideSec = 1.0;

    void Start() override;

private:
    Engine::Ref<Engine::Button> _BtnRetry;
    Engine::Ref<Engine::CanvasGroup> _StageNumber;
};

}  // namespace Tessera::App::Presenter
