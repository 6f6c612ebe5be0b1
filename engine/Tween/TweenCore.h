// The shared state of one tween: its settings, its clock, and the driver that writes the values.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Math/AnimationCurve.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"
#include "engine/Tween/TweenDriver.h"

namespace Engine {

class TweenCore {
public:
    TweenCore(float duration, SceneObject* owner, std::unique_ptr<TweenDriver> driver);

    void SetEase(Ease ease);
    void SetEase(const AnimationCurve& curve);
    void SetDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    void SetLoops(int count, LoopType type);
    void SetRelative(bool relative) { relative_ = relative; }
    void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    bool IsActive() const { return !finished_ && driver_->Alive(); }
    bool IsOwnedBy(const SceneObject* object) const { return object && owner_.Get() == object; }

    void Advance(float dt);
    void Kill(bool complete);

private:
    float Eased(float t) const;
    // Where the last cycle leaves the value: the end, or the start after an even number of yoyo cycles.
    float FinalProgress() const;
    void Complete();

    float duration_;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    std::optional<AnimationCurve> curve_;
    int loops_ = 1;  // -1: forever
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    std::function<void()> onComplete_;
    Ref<SceneObject> owner_;
    std::unique_ptr<TweenDriver> driver_;

    bool started_ = false;
    bool finished_ = false;
    double delayElapsed_ = 0;
    double elapsed_ = 0;
};

}  // namespace Engine
