// A data asset with one field of every designer kind, for the reader tests.
#pragma once

#include <string>
#include <vector>

#include "engine/Assets/DataAsset.h"
#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "engine/Math/AnimationCurve.h"
#include "engine/Math/Math.h"
#include "engine/Math/MinMax.h"

namespace Engine {
// Gives the asset reader tests a target that holds scalars, text, enums, vectors, a curve, a
// range, lists, a nested struct and references side by side. Sample nests Entry both singly and in
// a list, and can refer to another Sample, so one asset covers nesting and links.
class SceneObject;
}

namespace TestSupport {

// Angry breaks the run: the values are 0, 1 and 7, so a position in the list is not a value.
enum class Mood { Calm, Busy, Angry = 7 };

struct Entry {
    TESSERA_TYPE(Entry);

public:
    std::string _Key;
    int _Weight = 1;
    std::vector<int> _Tags;
};

class Sample : public Engine::DataAsset {
    TESSERA_TYPE(Sample);

public:
    bool _Flag = false;
    int _Number = 0;
    float _Ratio = 0;
    std::string _Label;
    Mood _Mood = Mood::Calm;
    Mood _OtherMood = Mood::Calm;
    Engine::Vector2 _Size{0, 0};
    Engine::Vector3 _Offset{0, 0, 0};
    Engine::Vector4 _Extra{0, 0, 0, 0};
    Engine::Quaternion _Turn{1, 0, 0, 0};
    Engine::Color _Tint;
    Engine::AnimationCurve _Curve;
    Engine::MinMax<float> _Range;
    std::vector<float> _Steps;
    Entry _Main;
    std::vector<Entry> _Entries;
    Engine::Ref<Engine::SceneObject> _Template;
    Engine::Ref<Sample> _Next;
};

}  // namespace TestSupport
