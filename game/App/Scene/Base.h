// The root component of every game scene: registers the scene on the scene stack and, on each scene
// event, fades its interface, blocks or unblocks its input, orders its camera and hides or restores
// the objects under it.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Observable.h"
#include "game/App/Manager/SceneParam.h"

namespace Engine {
class Camera;
class Canvas;
class CanvasGroup;
class InputHandler;
class SceneObject;
}  // namespace Engine

namespace Tessera::App::Scene {

class Base : public Engine::Behaviour {
    TESSERA_TYPE(Base);

public:
    static constexpr float FadeSec = 0.5f;

    void Awake() override;

    // Records the active direct children and deactivates them (false), or brings them back (true).
    void SetActiveChild(bool active);
    void PlaySe();

    const std::string& SceneName() const { return sceneName_; }
    const std::any& Param() const { return _Param; }

protected:
    virtual void Init() {}
    std::any _Param;

private:
    void FadeInterface(float to, const std::function<void()>& callbackAnim);
    void FadeSprites(float to);
    void SetInput(bool on);
    void SetCameraOrder(float depth);

    Engine::Observable<Manager::SceneParam> _Stream;
    std::vector<Engine::Ref<Engine::SceneObject>> _ActiveObjects;
    std::string sceneName_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Ref<Engine::InputHandler> inputHandler_;
    Engine::Ref<Engine::Camera> camera_;
    float defaultDepth_ = 0;
};

}  // namespace Tessera::App::Scene
