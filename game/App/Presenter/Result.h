// The result panel shown before the next stage: the interstitial first when one is due, rain while it is
// open, the medium rectangle beside it; start plays the next stage, skin opens the skin scene over it.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "engine/React/Subject.h"
#include "engine/React/Unit.h"
#include "game/Core/UI/UIBase.h"

namespace Engine {
class Button;
}

namespace Tessera::App::Presenter {

class Result : public Core::UI::UIBase {
    TESSERA_TYPE(Result);

public:
    // How long the rain emits before its drops are left to fall out.
    static constexpr double RainSec = 2.0;

    void Start() override;

protected:
    void OpenAnim(std::function<void()> callback) override;

private:
    void StartRain();

    Engine::Ref<Engine::Button> _BtnStart;
    Engine::Ref<Engine::Button> _BtnSkin;
    Engine::Subject<Engine::Unit> stop_;
};

}  // namespace Tessera::App::Presenter
