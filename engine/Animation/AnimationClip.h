// Keyed local position, rotation and scale of bones (by path below the animator's object), with events
// at times; loaded from JSON.
#pragma once

#include <string>
#include <vector>

#include "engine/Animation/AnimationEventArg.h"
#include "engine/Assets/DataAsset.h"
#include "engine/Assets/Reflect.h"
#include "engine/Math/Math.h"

namespace Engine {

class AnimationClip final : public DataAsset {
    TESSERA_TYPE(AnimationClip);

public:
    enum class Property { Position, Rotation, Scale };
    enum class Interpolation { Linear, Smooth, Constant };

    struct Key {
        TESSERA_TYPE(Key);

    public:
        float time = 0;
        // Three numbers (a vector, or Euler degrees for a rotation) or four (a quaternion x, y, z, w).
        std::vector<float> value;
    };

    struct Curve {
        TESSERA_TYPE(Curve);

    public:
        std::string path;  // "" is the animator's own object
        Property property = Property::Position;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<Key> keys;

        // Rotations are x, y, z, w; positions and scales leave w at 0.
        Vector4 Evaluate(float time) const;

    private:
        friend class AnimationClip;
        std::vector<float> times_;
        std::vector<Vector4> values_;
        std::vector<Vector4> slopes_;  // per second, for smooth curves
    };

    // Its argument values are read from the keys "string", "float" and "int".
    struct Event : AnimationEventArg {
        TESSERA_TYPE(Event);

    public:
        float time = 0;  // seconds from the start of the clip
        std::string name;
    };

    // Builds the sampled form of the keys (once); throws AssetError naming the clip and the curve when a key
    // is malformed. Animators prepare the clips of their controller when they bind.
    void Prepare();
    bool IsPrepared() const { return prepared_; }

    // Seconds of one pass: the designer's length, else the time of the last key.
    float Length() const { return length_ > 0 ? length_ : derivedLength_; }
    bool IsLooping() const { return loop_; }
    const std::vector<Curve>& Curves() const { return curves_; }
    const std::vector<Event>& Events() const { return events_; }

    // For clips built in code.
    void SetLength(float seconds) { length_ = seconds; }
    void SetLooping(bool loop) { loop_ = loop; }
    void AddCurve(Curve curve);
    void AddEvent(Event event);

private:
    float length_ = 0;  // 0: the time of the last key
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<Event> events_;
    bool prepared_ = false;
    float derivedLength_ = 0;
};

}  // namespace Engine
