// The title panel a returning player sees before the first stage: start plays, skin opens the skin scene.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "game/Core/UI/UIBase.h"

namespace Engine {
class Button;
}

namespace Tessera::App::Presenter {

class Top : public Core::UI::UIBase {
    TESSERA_TYPE(Top);

public:
    void Start() override;

protected:
    void OpenAnim(std::function<void()> callback) override;

private:
    Engine::Ref<Engine::Button> _BtnStart;
    Engine::Ref<Engine::Button> _BtnSkin;
    bool opened_ = false;
};

}  // namespace Tessera::App::Presenter
