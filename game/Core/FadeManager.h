// The full-screen fade overlay: fades to or from black or white over given seconds, drawn above
// everything in the overlay pass, and keeps its final opacity until the next fade.
#pragma once

#include <functional>
#include <memory>

#include "engine/Assets/Reflect.h"
#include "game/Core/Singleton.h"

namespace Engine {
class Texture;
}

namespace Tessera::Core {

class FadeManager : public Singleton<FadeManager> {
    TESSERA_TYPE(FadeManager);

public:
    enum class Fade { None = 0, FadeIn = 1, FadeOut = 2, Max = 3 };

    FadeManager();
    ~FadeManager() override;

    void Awake() override;
    void Update() override;

    void BlackOut(float sec, std::function<void()> func);
    void BlackIn(float sec, std::function<void()> func);
    void WhiteOut(float sec, std::function<void()> func);
    void WhiteIn(float sec, std::function<void()> func);

    bool IsFading() const { return _IsFading; }
    bool IsTransition() const { return isTransition_; }
    float FadeAlpha() const { return _FadeAlpha; }
    Fade FadeState() const { return _FadeState; }
    float GreyLevel() const { return _Color; }

private:
    void Draw();

    bool isTransition_ = false;
    std::unique_ptr<Engine::Texture> _Texture;
    float _FadeAlpha = 0;
    bool _IsFading = false;
    Fade _FadeState = Fade::None;
    float _FadeSecMax = 0;
    float _FadeSec = 0;
    std::function<void()> _CallbackFinished;
    float _Color = 0;
};

}  // namespace Tessera::Core
