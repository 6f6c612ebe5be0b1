// The rewarded-video placement: whether a video is available, whether one is showing, and the reward
// callback, called only when the reward is earned.
#pragma once

#include <functional>
#include <optional>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Observable.h"
#include "engine/React/ReactiveValue.h"
#include "engine/React/Subject.h"

namespace Tessera::Ad {

class AdVideo : public Engine::Behaviour {
    TESSERA_TYPE(AdVideo);

public:
    virtual void ShowAd() = 0;
    void Start() override;

    // Without a registered video nothing happens and `callback` is never called.
    static void Show(std::function<void()> callback);
    // Availability of a rewarded video; none without a registered video.
    static std::optional<Engine::Observable<bool>> OnStream();
    static std::optional<Engine::Observable<bool>> OnStreamShowing();
    static AdVideo* Instance() { return _Instance.Get(); }

    void OpenAd();
    void CloseAd();
    // The reward was earned: the pending callback runs once.
    void Complete();

protected:
    std::function<void()> _CompleteCallback;
    Engine::ReactiveValue<bool> _StreamLoad{false};
    Engine::Subject<bool> _StreamShowing;

private:
    static inline Engine::Ref<AdVideo> _Instance;
};

}  // namespace Tessera::Ad
