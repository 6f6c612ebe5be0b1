// A curve of keys with tangents, evaluated with cubic Hermite segments and clamped at its ends.
#pragma once

#include <vector>

namespace Engine {

class AnimationCurve {
public:
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }
    void AddKey(const Key& key);
    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Key> keys_;
};

}  // namespace Engine
