#include "engine/Tween/TweenCore.h"

#include <cmath>

namespace Engine {
namespace {

// Frame times are floats summed in double: a 1 s tween at 50 frames of 0.02f sums to just under 1 s.
// Without slack it would finish one frame late.
constexpr double Slack = 1e-5;

}  // namespace

TweenCore::TweenCore(float duration, SceneObject* owner, std::unique_ptr<TweenDriver> driver)
    : duration_(duration > 0 ? duration : 0), owner_(owner), driver_(std::move(driver)) {}

void TweenCore::SetEase(Ease ease) {
    ease_ = ease;
    curve_.reset();
}

void TweenCore::SetEase(const AnimationCurve& curve) { curve_ = curve; }

void TweenCore::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType_ = type;
}

float TweenCore::Eased(float t) const {
    if (!curve_) return Evaluate(ease_, t);
    // The curve is read across its own key range, so a curve keyed over 0..2 s still spans the whole tween.
    const auto& keys = curve_->Keys();
    if (keys.empty()) return t;
    const float first = keys.front().time;
    const float last = keys.back().time;
    return curve_->Evaluate(first + (last - first) * t);
}

float TweenCore::FinalProgress() const {
    const bool backAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    return Eased(backAtStart ? 0.0f : 1.0f);
}

void TweenCore::Complete() {
    driver_->Apply(FinalProgress());
    finished_ = true;
    // Moved out first: the callback may drop the last handle, or re-enter through Kill.
    if (auto fn = std::move(onComplete_)) fn();
}

void TweenCore::Advance(float dt) {
    if (finished_) return;
    if (!driver_->Alive()) {
        finished_ = true;
        return;
    }
    double step = dt;
    if (!started_) {
        delayElapsed_ += step;
        if (delayElapsed_ + Slack < delay_) return;
        // Time left over after the delay counts towards the tween in the same frame.
        step = delayElapsed_ > delay_ ? delayElapsed_ - delay_ : 0.0;
        driver_->Start(relative_);
        started_ = true;
    }
    elapsed_ += step;

    if (duration_ <= 0) {
        if (loops_ < 0)
            driver_->Apply(Eased(1.0f));
        else
            Complete();
        return;
    }
    const double cycle = std::floor((elapsed_ + Slack) / duration_);
    if (loops_ > 0 && cycle >= loops_) {
        Complete();
        return;
    }
    float t = static_cast<float>((elapsed_ - cycle * duration_) / duration_);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // Parity by integer: a library fmod call per tween per frame showed in the frame's profile.
    const bool backwards = loopType_ == LoopType::Yoyo && (static_cast<long long>(cycle) & 1) == 1;
    driver_->Apply(Eased(backwards ? 1.0f - t : t));
}

void TweenCore::Kill(bool complete) {
    if (finished_) return;
    if (!complete || !driver_->Alive()) {
        finished_ = true;
        return;
    }
    if (!started_) {
        driver_->Start(relative_);
        started_ = true;
    }
    Complete();
}

}  // namespace Engine
