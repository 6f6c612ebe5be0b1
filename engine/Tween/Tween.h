// A handle to a scheduled tween: copies share one tween; settings chain and apply before it starts.
#pragma once

#include <functional>
#include <memory>

#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"

namespace Engine {

class AnimationCurve;
class TweenCore;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // True from creation (delay included) until it completes, is killed, or its target is destroyed.
    bool IsActive() const;
    // Stops the tween where it is; with `complete`, jumps to the end value and runs the completion once.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    // The curve's value over its key range replaces the ease.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // Runs once, after the final value is applied; never for a killed tween or a destroyed target.
    Tween& OnComplete(std::function<void()> fn);
    // `count` cycles in all (-1 forever); Yoyo runs every second cycle backwards.
    Tween& SetLoops(int count, LoopType type);
    Tween& SetLoops(int count);
    // The end value becomes an offset from the start value (a rotation about the target's own axes).
    Tween& SetRelative(bool relative = true);

private:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace Engine
