// The dimming background: sits just below the topmost open panel that wants one.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Image;
class SceneObject;
}  // namespace Engine

namespace Tessera::Core::UI {

class UIBase;

class PopupBg : public Engine::Behaviour {
    TESSERA_TYPE(PopupBg);

public:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::SceneObject> panel_;
    Engine::Ref<Engine::SceneObject> root_;
    Engine::Ref<Engine::Image> image_;
    float designAlpha_ = 1;
    std::vector<Engine::Ref<UIBase>> panels_;
};

}  // namespace Tessera::Core::UI
