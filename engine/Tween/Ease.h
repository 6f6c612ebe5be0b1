// Easing functions: map the linear progress of a tween (0..1) to the progress of its value.
#pragma once

namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// `t` is clamped to [0, 1]; the ends map exactly to 0 and 1. Back and Elastic leave [0, 1] in between.
float Evaluate(Ease ease, float t);

}  // namespace Engine
