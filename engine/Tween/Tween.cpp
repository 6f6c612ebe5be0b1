/*
 * Passes every call on to the TweenCore that all copies of a handle share, so a setting made
 * through one copy shows in the others. An empty handle reports inactive, ignores settings and
 * still returns itself, so a chain needs no check.
 */
#include "engine/Tween/Tween.h"

#include "engine/Tween/TweenCore.h"

namespace Engine {

bool Tween::IsActive() const { return core_ && core_->IsActive(); }

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->SetEase(ease);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (core_) core_->SetEase(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->SetDelay(seconds);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->SetOnComplete(std::move(fn));
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (core_) core_->SetLoops(count, type);
    return *this;
}

// Also resets the loop type: SetLoops(4, LoopType::Yoyo) followed by SetLoops(2) leaves two
// Restart cycles.
Tween& Tween::SetLoops(int count) { return SetLoops(count, LoopType::Restart); }

Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->SetRelative(relative);
    return *this;
}

}  // namespace Engine
