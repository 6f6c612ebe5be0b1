/*
 * Turns the designer's keys into a form that is quick to sample, and samples it. Loading or the
 * Add methods fill the reflected keys; Prepare() then sorts and checks them and derives each
 * curve's times, values and slopes, which are what Evaluate() reads. Prepare() therefore has to
 * run before sampling, and again after a curve or event is added. Rotations travel as quaternions
 * in a Vector4, so the three properties share one blending path.
 */
#include "engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Assets/AssetError.h"
#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void AnimationClip::Key::Reflect(TypeBuilder<Key>& b) {
    b.Field("time", &Key::time);
    b.Field("value", &Key::value);
}

// The derived times, values and slopes are not reflected, so a freshly loaded curve has none until
// Prepare() builds them.
void AnimationClip::Curve::Reflect(TypeBuilder<Curve>& b) {
    b.Field("path", &Curve::path);
    b.Field("property", &Curve::property);
    b.Field("interpolation", &Curve::interpolation);
    b.Field("keys", &Curve::keys);
}

void AnimationClip::Event::Reflect(TypeBuilder<Event>& b) {
    b.Field("time", &Event::time);
    b.Field("name", &Event::name);
    b.Field("string", &Event::stringValue);
    b.Field("float", &Event::floatValue);
    b.Field("int", &Event::intValue);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& b) {
    b.Field("length", &AnimationClip::length_);
    b.Field("loop", &AnimationClip::loop_);
    b.Field("curves", &AnimationClip::curves_);
    b.Field("events", &AnimationClip::events_);
}
TESSERA_CONTENT_NAME(AnimationClip, "Engine.AnimationClip");
TESSERA_ENUM(AnimationClip::Property, "Position", "Rotation", "Scale");
TESSERA_ENUM(AnimationClip::Interpolation, "Linear", "Smooth", "Constant");

void AnimationClip::AddCurve(Curve curve) {
    curves_.push_back(std::move(curve));
    // A new curve can also change the derived length, so the next Prepare() rebuilds everything.
    prepared_ = false;
}

void AnimationClip::AddEvent(Event event) {
    events_.push_back(std::move(event));
    prepared_ = false;
}

namespace {

Vector4 ToQuaternionValue(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace

// Sorts the keys in place. A malformed key throws before prepared_ is set, so a later call starts
// over instead of accepting a half-built clip.
void AnimationClip::Prepare() {
    if (prepared_) return;
    derivedLength_ = 0;
    for (std::size_t ci = 0; ci < curves_.size(); ++ci) {
        Curve& c = curves_[ci];
        auto fail = [&](std::size_t key, const std::string& what) {
            throw AssetError(AssetPath() + ": curves[" + std::to_string(ci) + "] (\"" + c.path + "\") keys[" +
                             std::to_string(key) + "]: " + what);
        };
        if (c.keys.empty()) fail(0, "a curve needs at least one key");
        // Stable, so keys with equal times keep their given order and can form a sudden jump.
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        c.times_.clear();
        c.values_.clear();
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            const Key& key = c.keys[k];
            if (key.time < 0) fail(k, "a key time cannot be negative");
            const auto& v = key.value;
            Vector4 value(0);
            if (c.property == Property::Rotation) {
                // Quaternion's constructor takes w first while keys store it last, hence v[3] in
                // front. Normalizing lets a key be given at any non-zero length.
                if (v.size() == 3)
                    value = ToQuaternionValue(Math::Euler(v[0], v[1], v[2]));
                else if (v.size() == 4)
                    value = ToQuaternionValue(glm::normalize(Quaternion(v[3], v[0], v[1], v[2])));
                else
                    fail(k, "a rotation key needs Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
                // Neighbouring keys on the same hemisphere, so blending between them takes the short way.
                if (!c.values_.empty() && glm::dot(value, c.values_.back()) < 0) value = -value;
            } else {
                if (v.size() != 3) fail(k, "a position or scale key needs three numbers [x, y, z]");
                value = Vector4(v[0], v[1], v[2], 0);
            }
            c.times_.push_back(key.time);
            c.values_.push_back(value);
        }
        derivedLength_ = std::max(derivedLength_, c.times_.back());
    }
    // Length() may fall back on derivedLength_, which is final only once every curve has been
    // read; hence the second loop.
    const float length = Length();
    for (Curve& c : curves_) {
        const std::size_t n = c.times_.size();
        c.slopes_.assign(n, Vector4(0));
        if (c.interpolation != Interpolation::Smooth || n < 2) continue;
        // The slope at an inner key is that of the line between its neighbours: values 0, 2, 6 at
        // 0, 1, 3 s give (6 - 0) / 3 = 2 per second at the middle key.
        for (std::size_t i = 1; i + 1 < n; ++i)
            c.slopes_[i] = (c.values_[i + 1] - c.values_[i - 1]) / std::max(c.times_[i + 1] - c.times_[i - 1], 1e-6f);
        // A looping clip whose keys span the whole pass is smooth across the seam too; other ends ease in and out.
        const bool spansPass = c.times_.front() <= 1e-4f && std::abs(c.times_.back() - length) <= 1e-4f;
        if (loop_ && spansPass && n >= 3) {
            // The first and last keys are the same moment of the loop, so the neighbours are the
            // second key and the last but one. Times 0, 0.5, 1.5, 2 give a span of 0.5 + 0.5 = 1
            // s.
            const float span = (c.times_[1] - c.times_[0]) + (c.times_[n - 1] - c.times_[n - 2]);
            Vector4 before = c.values_[n - 2];
            if (c.property == Property::Rotation && glm::dot(before, c.values_[0]) < 0) before = -before;
            c.slopes_[0] = c.slopes_[n - 1] = (c.values_[1] - before) / std::max(span, 1e-6f);
        }
    }
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    prepared_ = true;
}

Vector4 AnimationClip::Curve::Evaluate(float time) const {
    const std::size_t n = times_.size();
    // Without sampled keys the result is neutral: scale 1, no rotation, zero position.
    if (n == 0) {
        if (property == Property::Scale) return Vector4(1, 1, 1, 0);
        return property == Property::Rotation ? Vector4(0, 0, 0, 1) : Vector4(0);
    }
    // Times outside the keys hold the end values; nothing is wrapped here, even for a looping
    // clip.
    if (n == 1 || time <= times_.front()) return values_.front();
    if (time >= times_.back()) return values_.back();
    // The first key strictly later than `time`. The checks above keep hi within 1 to n - 1, so lo
    // is valid; of two keys at the same time, the later one wins.
    const std::size_t hi = static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    const std::size_t lo = hi - 1;
    if (interpolation == Interpolation::Constant) return values_[lo];
    const float span = times_[hi] - times_[lo];
    const float u = span > 0 ? (time - times_[lo]) / span : 1.0f;
    Vector4 v;
    if (interpolation == Interpolation::Linear) {
        v = values_[lo] + (values_[hi] - values_[lo]) * u;
    } else {
        const float u2 = u * u, u3 = u2 * u;
        // Cubic Hermite blend. Slopes are per second, so `span` scales them to u; at u = 0.5 the
        // weights are 0.5, 0.125, 0.5 and -0.125.
        v = (2 * u3 - 3 * u2 + 1) * values_[lo] + (u3 - 2 * u2 + u) * span * slopes_[lo] +
            (-2 * u3 + 3 * u2) * values_[hi] + (u3 - u2) * span * slopes_[hi];
    }
    if (property == Property::Rotation) {
        // Blending component by component shortens a quaternion, so it is brought back to unit
        // length, or replaced by the earlier key when almost nothing is left.
        const float len = glm::length(v);
        return len > 1e-8f ? v / len : values_[lo];
    }
    return v;
}

}  // namespace Engine
