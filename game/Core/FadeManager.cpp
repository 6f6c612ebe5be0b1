/*
 * Runs a one-quad overlay whose opacity follows a timer. The four fade calls only set state:
 * direction, length, callback and grey level. Update then turns elapsed time into opacity and
 * fires the callback, and Draw, called by the GUI drawer registered in Awake, paints the result.
 */
#include "game/Core/FadeManager.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Time.h"
#include "engine/Render/Screen.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Gui.h"

namespace Tessera::Core {

TESSERA_REGISTER(FadeManager);
TESSERA_CONTENT_NAME(FadeManager, "Core.FadeManager");

FadeManager::FadeManager() = default;
FadeManager::~FadeManager() = default;

void FadeManager::Awake() {
    if (!CheckSingleton()) return;
    if (!Object()->Parent()) Engine::DontDestroyOnLoad(Object());
    // One white pixel stretched over the screen; the tint passed in Draw gives it its colour and
    // opacity.
    _Texture = std::make_unique<Engine::Texture>(1, 1);
    _Texture->SetPixel(0, 0, {1, 1, 1, 1});
    isTransition_ = true;
    Engine::Gui::AddDrawer(Engine::Runtime::Require(), [self = Engine::Ref<FadeManager>(this)] {
        if (self) self->Draw();
    }).AddTo(Object());
}

void FadeManager::BlackOut(float sec, std::function<void()> func) {
    _Color = 0;
    // Already fully out: the callback runs at once and no timer starts. The same call during a
    // running fade restarts it from zero and replaces the pending callback, which then never runs.
    if (_FadeState == Fade::FadeOut && !_IsFading) {
        if (func) func();
        return;
    }
    _FadeState = Fade::FadeOut;
    _FadeSecMax = sec;
    _FadeSec = 0;
    _CallbackFinished = std::move(func);
    _IsFading = true;
    isTransition_ = false;
}

void FadeManager::BlackIn(float sec, std::function<void()> func) {
    _Color = 0;
    if (_FadeState == Fade::FadeIn && !_IsFading) {
        if (func) func();
        return;
    }
    _FadeState = Fade::FadeIn;
    _FadeSecMax = sec;
    _FadeSec = 0;
    _CallbackFinished = std::move(func);
    _IsFading = true;
}

void FadeManager::WhiteOut(float sec, std::function<void()> func) {
    BlackOut(sec, std::move(func));
    // Set after the call, because BlackOut resets the grey level to 0.
    _Color = 1;
}

void FadeManager::WhiteIn(float sec, std::function<void()> func) {
    BlackIn(sec, std::move(func));
    _Color = 1;
}

void FadeManager::Update() {
    // A length of zero counts as finished, which avoids dividing by zero. With 0.5 of 2 seconds
    // gone this gives 0.25: opacity 0.25 fading out, 0.75 fading in.
    auto progress = [this] { return _FadeSecMax > 0 ? Engine::Math::Clamp01(_FadeSec / _FadeSecMax) : 1.0f; };
    if (_FadeState == Fade::FadeOut) {
        _FadeSec += Engine::Time::DeltaTime();
        _FadeAlpha = Engine::Math::Lerp(0.0f, 1.0f, progress());
    } else if (_FadeState == Fade::FadeIn) {
        _FadeSec += Engine::Time::DeltaTime();
        _FadeAlpha = Engine::Math::Lerp(1.0f, 0.0f, progress());
    }
    // Once the time is up the callback runs; a callback that starts a new fade keeps its own callback.
    if (_IsFading && _FadeSecMax <= _FadeSec) {
        _IsFading = false;
        if (_FadeState == Fade::FadeIn) isTransition_ = true;
        if (_CallbackFinished) {
            // Run from a copy, since a callback that starts another fade assigns _CallbackFinished
            // while it is still executing.
            auto callback = _CallbackFinished;
            callback();
            if (!_IsFading) _CallbackFinished = nullptr;
        }
    }
}

void FadeManager::Draw() {
    if (_FadeState == Fade::None) return;
    const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    Engine::Gui::DrawTexture(screen, _Texture.get(), {_Color, _Color, _Color, _FadeAlpha});
}

}  // namespace Tessera::Core
