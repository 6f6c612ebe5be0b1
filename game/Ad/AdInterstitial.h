// The full-screen interstitial placement: a static show with a callback for when it is over, and a stream
// that tells whether one is on screen.
#pragma once

#include <functional>
#include <optional>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"

namespace Tessera::Ad {

class AdInterstitial : public Engine::Behaviour {
    TESSERA_TYPE(AdInterstitial);

public:
    // Calls `callback` once when the interstitial is over: closed, failed or not ready.
    virtual void ShowAd(std::function<void()> callback) = 0;
    void Start() override;

    // Without a registered interstitial nothing happens and `callback` is never called.
    static void Show(std::function<void()> callback);
    static std::optional<Engine::Observable<bool>> OnStreamShowing();
    static AdInterstitial* Instance() { return _Instance.Get(); }

    // The back-end's moments of opening and closing the full-screen view.
    void OpenAd();
    void CloseAd();

protected:
    Engine::Subject<bool> _StreamShowing;

private:
    static inline Engine::Ref<AdInterstitial> _Instance;
};

}  // namespace Tessera::Ad
