// The state machine an animator runs: typed parameters with defaults, and layers of states (a clip or a 1-D
// blend of clips by a float parameter) joined by transitions with conditions, exit times and blend times.
#pragma once

#include <string>
#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/Assets/DataAsset.h"
#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"

namespace Engine {

class AnimatorController final : public DataAsset {
    TESSERA_TYPE(AnimatorController);

public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    // Clip: the state loops when its clip does (a blend, when its first clip does).
    enum class LoopMode { Clip, Loop, Once };

    // The default of a parameter: a number, or true/false for bools and triggers.
    struct DefaultValue {
        float number = 0;
    };

    struct Parameter {
        TESSERA_TYPE(Parameter);

    public:
        std::string name;
        ParameterType type = ParameterType::Float;
        DefaultValue defaultValue;
        int hash = 0;  // filled by Prepare
    };

    struct Condition {
        TESSERA_TYPE(Condition);

    public:
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
        int parameterIndex = -1;  // filled by Prepare
    };

    struct Transition {
        TESSERA_TYPE(Transition);

    public:
        std::string from;  // unused in a layer's any-state list
        std::string to;
        std::vector<Condition> conditions;
        // Normalised time of the source state at which the transition may fire; negative: whenever the
        // conditions hold. Below 1 on a looping state it comes round once a pass.
        float exitTime = -1;
        float duration = 0;  // seconds of cross-fade
        float offset = 0;    // normalised time the target state starts at
        int fromIndex = -1, toIndex = -1;  // filled by Prepare
    };

    struct BlendChild {
        TESSERA_TYPE(BlendChild);

    public:
        Ref<AnimationClip> clip;
        float threshold = 0;
        int clipIndex = -1;  // filled by Prepare
    };

    struct State {
        TESSERA_TYPE(State);

    public:
        std::string name;
        std::string tag;
        Ref<AnimationClip> clip;
        std::string blendParameter;     // a float parameter; with `blend` instead of `clip`
        std::vector<BlendChild> blend;  // sorted by threshold when prepared
        float speed = 1;
        std::string speedParameter;  // optional float parameter multiplying the speed
        LoopMode loop = LoopMode::Clip;
        // Filled by Prepare.
        int nameHash = 0, fullPathHash = 0, tagHash = 0;
        int clipIndex = -1, blendParameterIndex = -1, speedParameterIndex = -1;
        bool loops = false;
    };

    struct Layer {
        TESSERA_TYPE(Layer);

    public:
        std::string name;
        float weight = 1;  // the first layer always counts fully
        std::string defaultState;  // empty: the first state
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<Transition> anyStateTransitions;  // tried before the current state's own, from any state
        // Filled by Prepare.
        int defaultIndex = 0;
        std::vector<std::vector<int>> transitionsFrom;  // per state, indices into `transitions`
    };

    // Resolves names to indices, hashes names, prepares every clip; throws AssetError naming the controller
    // and the faulty entry (an undeclared parameter, an unknown state, a condition that does not fit its
    // parameter's type...). Runs once; editing the records afterwards needs Invalidate() first.
    void Prepare();
    bool IsPrepared() const { return prepared_; }
    void Invalidate() { prepared_ = false; }

    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<Layer>& Layers() const { return layers_; }
    // Every distinct clip the states use, in first-use order; BlendChild and State clip indices point here.
    const std::vector<AnimationClip*>& Clips() const { return clips_; }
    // Index into Parameters() of the parameter with that name hash, or -1.
    int FindParameter(int hash) const;

    // For controllers built in code.
    std::vector<Parameter>& EditParameters() { return parameters_; }
    std::vector<Layer>& EditLayers() { return layers_; }

private:
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    std::vector<AnimationClip*> clips_;
    bool prepared_ = false;
};

}  // namespace Engine
