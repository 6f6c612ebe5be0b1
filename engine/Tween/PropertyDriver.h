// Drives one value of type V (float, Vector3, Color or Quaternion) through a getter and a setter.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Math/Math.h"
#include "engine/Tween/TweenDriver.h"

namespace Engine {

template <class V>
class PropertyDriver final : public TweenDriver {
public:
    PropertyDriver(std::function<bool()> alive, std::function<V()> get, std::function<void(const V&)> set, V to)
        : alive_(std::move(alive)), get_(std::move(get)), set_(std::move(set)), to_(to) {}

    bool Alive() const override { return !alive_ || alive_(); }

    void Start(bool relative) override {
        from_ = get_();
        end_ = relative ? Offset(from_, to_) : to_;
    }

    void Apply(float progress) override {
        if (progress == 1.0f) {
            set_(end_);
        } else if (progress == 0.0f) {
            set_(from_);
        } else {
            set_(Interpolate(from_, end_, progress));
        }
    }

private:
    // Unclamped, so overshooting eases overshoot the value too.
    static V Interpolate(const V& a, const V& b, float t) {
        if constexpr (std::is_same_v<V, Quaternion>) {
            return glm::slerp(a, b, t);
        } else if constexpr (std::is_same_v<V, Color>) {
            return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
        } else {
            return a + (b - a) * t;
        }
    }
    // A relative rotation turns about the target's own axes, starting from where it is.
    static V Offset(const V& start, const V& by) {
        if constexpr (std::is_same_v<V, Quaternion>) {
            return start * by;
        } else if constexpr (std::is_same_v<V, Color>) {
            return {start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a};
        } else {
            return start + by;
        }
    }

    std::function<bool()> alive_;
    std::function<V()> get_;
    std::function<void(const V&)> set_;
    V to_;
    V from_{};
    V end_{};
};

}  // namespace Engine
