// Runs an AnimatorController on the bones below its object: parameters, states and transitions per layer,
// the blended pose written to the bones' local transforms, clip events and state observer reports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/AnimatorHash.h"
#include "engine/Animation/AnimatorStateInfo.h"
#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace Engine {

class AnimatorStateObserver;
class RagdollBone;

// Every bone property that some clip of the controller keys is written each frame; the ones the playing
// clips leave out take the pose the bone had when it was first bound.
class Animator final : public Behaviour {
    TESSERA_TYPE(Animator);

public:
    using ParameterType = AnimatorController::ParameterType;

    Animator();
    ~Animator() override;

    // FNV-1a, 32 bits, over the name's bytes (see AnimatorHash.h); the same hash names parameters and states.
    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    AnimatorController* Controller() const { return controller_.Get(); }
    // Starts over: default states, default parameter values, bones bound anew.
    void SetController(AnimatorController* controller);

    // Declared parameters (empty without a controller). Setting or reading one that is not declared, or of
    // another type, does nothing and reads as 0 / false.
    const std::vector<AnimatorController::Parameter>& Parameters() const;
    bool HasParameter(int hash) const { return ParameterIndex(hash) >= 0; }
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int hash, ParameterType type) const;

    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    // Also reads whether a trigger is set and not yet consumed.
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    // A trigger stays set until a transition that tests it fires (which consumes it) or it is reset.
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

    // Layers and states.
    int LayerCount() const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The state a running transition leads to; invalid when none runs.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;
    // Jumps to a state (by name or "Layer.State"), or cross-fades to it over `seconds`, when the animator
    // next advances. Layer -1: the first layer that has the state. Unknown states are ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0);

    // Multiplies the frame time of every layer.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // While disabled the animator stands still; with this on (the default) it resumes where it stopped,
    // otherwise disabling returns it to its default states and parameter values.
    bool KeepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Finds the animated bones again by their paths. Done by itself when a bound bone has been destroyed,
    // renamed or moved to another parent; call it after renaming or moving one of their ancestors. Bones
    // first seen keep their current pose as their rest pose.
    void Rebind();
    // How many of the controller's bone paths resolve below this object.
    int BoundBoneCount() const;

    // The first state observer on this object, or null.
    AnimatorStateObserver* StateObserver() const;

    // One step of the state machines and the pose; the animation service calls it once a frame.
    void Advance(float dt);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Slot {
        int state = -1;
        float time = 0;      // normalised
        float previous = 0;  // normalised time before this frame's step
    };
    struct LayerRun {
        Slot current, next;
        bool entered = false;
        bool inTransition = false;
        float elapsed = 0, duration = 0;
        float weight = 1;
        int pending = -1;  // a requested Play or CrossFade
        float pendingTime = 0, pendingFade = 0;
    };
    union Value {
        float f;
        int i;
    };
    struct Bone {
        std::string path;
        std::string leaf;  // the path's last name
        Ref<Transform> transform;
        Ref<SceneObject> parent;  // the bone's parent when bound
        Ref<RagdollBone> ragdoll;
        Vector4 rest[3];  // position, rotation (x, y, z, w), scale
    };
    struct Channel {
        int bone = 0;
        int property = 0;
        Vector4 value{0};
        Vector4 sum{0};
        float weight = 0;
    };
    struct Notice {
        enum Kind { Enter, Update, Exit, Event } kind;
        int layer;
        AnimatorStateInfo info;
        const AnimationClip::Event* event;
    };

    bool EnsurePrepared();
    bool BonesMoved() const;
    void ResetState();
    int ParameterIndex(int hash) const;
    int ParameterIndex(int hash, ParameterType type) const;
    const AnimatorController::State* StateAt(int layer, int state) const;
    AnimatorStateInfo Info(int layer, const Slot& slot) const;
    int FindState(std::string_view name, int& layer) const;
    void Request(std::string_view state, int layer, float normalizedTime, float fade);

    void StepLayer(int layer, float dt);
    void Enter(int layer, Slot& slot, int state, float time);
    void AdvanceSlot(int layer, Slot& slot, float dt);
    bool TryTransitions(int layer);
    bool Holds(const AnimatorController::Transition& t, const Slot& from, bool fromLoops) const;
    void Fire(int layer, const AnimatorController::Transition& t);
    float StateLength(int layer, int state) const;
    float StateRate(int layer, int state) const;
    struct BlendPick {
        std::size_t lo = 0, hi = 0;
        float u = 0;  // weight of `hi`; `lo` has the rest
    };
    BlendPick PickBlend(const AnimatorController::State& s) const;

    void BuildChannels();
    void SamplePose();
    void AccumulateState(int layer, const Slot& slot, float weight);
    void CollectEvents(int layer, const Slot& slot);
    void WritePose();
    void Dispatch();

    Ref<AnimatorController> controller_;
    float speed_ = 1;
    bool keepStateOnDisable_ = true;

    Ref<AnimatorController> bound_;  // the controller the run state below belongs to
    bool bindDirty_ = true;
    bool broken_ = false;  // the controller failed to prepare
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    std::vector<Bone> bones_;
    std::vector<Channel> channels_;
    std::vector<std::vector<int>> clipChannels_;  // per controller clip, per curve: channel index or -1
    std::vector<Notice> notices_;
};

}  // namespace Engine
