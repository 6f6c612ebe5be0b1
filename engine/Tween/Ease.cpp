/*
 * Maps linear progress to eased progress with one closed formula per curve. Evaluate settles the
 * ends first, so the formulas see only values strictly between 0 and 1. The in-out curves come
 * from InOut, except the sine, exponential and elastic ones, which spell out both halves. The
 * bounce curves all rest on OutBounce.
 */
#include "engine/Tween/Ease.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float Pi = 3.14159265358979323846f;
// Sets the overshoot: with this value InBack dips to about -0.1 before it rises.
constexpr float BackC1 = 1.70158f;
// InOut halves its curve, so a larger constant is needed to keep the dip at about -0.1.
constexpr float BackC2 = BackC1 * 1.525f;
// One more than BackC1, so that InBack ends at BackC3 - BackC1 = 1.
constexpr float BackC3 = BackC1 + 1.0f;
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

// Four parabolas of equal steepness that meet at 1. The first gets there at t = 1 / 2.75, since
// 7.5625 is 2.75 squared; the later ones sink to 0.75, 0.9375 and 0.984375 midway.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// In-out eases built from an in-ease: the first half accelerates, the second half mirrors it.
template <class F>
float InOut(float t, F in) {
    // For a quadratic at t = 0.75 this gives 1 - 0.25 / 2 = 0.875. The halves join at 0.5 provided
    // in(1) is 1.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

}  // namespace

// The negated comparison also sends NaN to 0, since comparing NaN is false.
float Evaluate(Ease ease, float t) {
    // Exact ends, whatever rounding the formulas do, so a finished tween lands on its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine: return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - u * u;
        case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return InOut(t, [](float x) { return x * x * x; });
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        case Ease::InOutQuart: return InOut(t, [](float x) { return x * x * x * x; });
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - u * u * u * u * u;
        case Ease::InOutQuint: return InOut(t, [](float x) { return x * x * x * x * x; });
        // Approaches 2^-10, about 0.001, near the start, not 0; the early return supplies the
        // exact end.
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - u * u);
        case Ease::InOutCirc: return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
        // The power makes the swing grow towards the end. The offset 10.75 puts the sine at -1
        // when t is 1, so the negated product arrives at 1.
        case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticC4);
        case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticC4) + 1.0f;
        case Ease::InOutElastic:
            // At t = 0.5 the offset 11.125 puts the sine at -1 and the power is 1, so both halves
            // give 0.5.
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5) / 2.0f + 1.0f;
        case Ease::InBack: return BackC3 * t * t * t - BackC1 * t * t;
        case Ease::OutBack: return 1.0f - BackC3 * u * u * u + BackC1 * u * u;
        case Ease::InOutBack:
            return InOut(t, [](float x) { return x * x * ((BackC2 + 1.0f) * x - BackC2); });
        // An in-bounce is the out-bounce reversed in time and value, hence u and the subtraction.
        case Ease::InBounce: return 1.0f - OutBounce(u);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace Engine
