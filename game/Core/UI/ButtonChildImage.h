// Fades an image inside a button while the button is not interactable.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Tessera::Core::UI {

class ButtonChildImage : public Engine::Behaviour {
    TESSERA_TYPE(ButtonChildImage);

public:
    void Start() override;
    void Update() override;

private:
    float _DisableAlpha = -1;  // below 0: the button's disabled colour alpha
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> image_;
    bool interactable_ = true;
};

}  // namespace Tessera::Core::UI
