// Fades a text inside a button, and turns its outline off, while the button is not interactable.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine

namespace Tessera::Core::UI {

class ButtonChildText : public Engine::Behaviour {
    TESSERA_TYPE(ButtonChildText);

public:
    void Start() override;
    void Update() override;
    // The alpha group's interactable flag when one is set, else the button's.
    bool Interactable() const;

private:
    Engine::Ref<Engine::CanvasGroup> _CanvasGroup;
    Engine::Ref<Engine::Button> _Button;
    bool interactable_ = true;
};

}  // namespace Tessera::Core::UI
