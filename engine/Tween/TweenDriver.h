// What a tween animates: reads its start when the tween starts, then writes values by eased progress.
#pragma once

namespace Engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // False once the animated target is gone; the tween then ends without completing.
    virtual bool Alive() const = 0;
    // Captures the start value; `relative` makes the end an offset from it.
    virtual void Start(bool relative) = 0;
    // `progress` is eased: 0 is the start value, 1 exactly the end value, outside [0, 1] overshoots.
    virtual void Apply(float progress) = 0;
};

}  // namespace Engine
