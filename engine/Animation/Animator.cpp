/*
 * Steps a controller's state machines, blends their clips into one pose for the bones, and reports
 * states and clip events to components on the same object. Queries and changes prepare the run
 * state on demand: parameter values, layers, bones and channels, all belonging to the controller
 * in bound_. Advance drives a frame in a fixed order: rebind moved bones, step the layers, sample
 * the pose, write it to the transforms, then dispatch. The steps only queue notices, so callbacks
 * run once the frame's states and pose are settled. Play and CrossFade likewise only leave a
 * request, which the layer's next step takes up.
 */
#include "engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimatorStateObserver.h"
#include "engine/Animation/AnimatorSystem.h"
#include "engine/Animation/IAnimationEventReceiver.h"
#include "engine/Animation/RagdollBone.h"
#include "engine/Assets/AssetError.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

namespace Engine {

namespace {

using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;
using Prop = AnimationClip::Property;

// Lower limit in seconds for lengths used as divisors. A clip of length 0 would otherwise divide
// by zero in AdvanceSlot and CollectEvents.
constexpr float kMinLength = 1e-3f;

Vector4 FromQuaternion(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// The quaternion constructor takes w first, while the vector keeps it last. Normalising is needed
// because a weighted sum of rotations is generally shorter than a unit quaternion.
Quaternion ToQuaternion(const Vector4& v) { return glm::normalize(Quaternion(v.w, v.x, v.y, v.z)); }

// Where a clip is within its pass at a state's normalised time.
float ClipTime(const AnimationClip& clip, float normalized, bool loops) {
    const float length = clip.Length();
    // Subtracting the floor also wraps negative times: for a 2 s clip, 2.25 gives 0.5 s and -0.25
    // gives 1.5 s. Exactly 1 maps to the start.
    if (loops) return (normalized - std::floor(normalized)) * length;
    // A clip that does not loop holds its first or last pose outside the range 0 to 1.
    return std::clamp(normalized, 0.0f, 1.0f) * length;
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& b) {
    b.Field("controller", &Animator::controller_);
    b.Field("speed", &Animator::speed_);
    b.Field("keepStateOnDisable", &Animator::keepStateOnDisable_);
}
TESSERA_CONTENT_NAME(Animator, "Engine.Animator");

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Awake() {
    // Registers whether or not preparing succeeds, so an animator without a controller can be
    // given one later.
    Runtime::Require().Service<AnimatorSystem>().Add(this);
    EnsurePrepared();
}

void Animator::OnDisable() {
    // Resets only the run state. The bones keep their last written pose until the next Advance.
    if (!keepStateOnDisable_) ResetState();
}

void Animator::OnDestroy() { notices_.clear(); }

void Animator::SetController(AnimatorController* controller) {
    controller_ = controller;
    // Set even when the controller is the same one, so that assigning it again also starts over.
    bindDirty_ = true;
    EnsurePrepared();
}

// Queries may come before this animator's creation call (from another component's), so every entry
// point prepares on demand.
bool Animator::EnsurePrepared() {
    // Comparing the two references also catches a controller_ that was changed without
    // SetController. A controller that failed to prepare keeps answering false here and is not
    // tried again until it is replaced or set anew.
    if (!bindDirty_ && bound_ == controller_) return bound_ && !broken_;
    bindDirty_ = false;
    bound_ = controller_;
    broken_ = false;
    values_.clear();
    layers_.clear();
    bones_.clear();
    channels_.clear();
    clipChannels_.clear();
    notices_.clear();
    AnimatorController* c = controller_.Get();
    if (!c) return false;
    try {
        c->Prepare();
    } catch (const AssetError& e) {
        Log::Error(std::string("animator on ") + (Object() ? Object()->Path() : std::string("?")) + ": " + e.what());
        broken_ = true;
        return false;
    }
    // The order matters: ResetState needs bound_ set and broken_ cleared, and Rebind fills the
    // bones that BuildChannels creates. As bones_ was emptied above, rest poses are taken afresh
    // from the current transforms.
    ResetState();
    BuildChannels();
    Rebind();
    return true;
}

// Returns parameters, layer weights and states to the controller's defaults and drops queued
// notices and pending requests. The bones and their rest poses stay as they are. Since entered is
// false again, the next step enters a state anew and reports it.
void Animator::ResetState() {
    const AnimatorController* c = bound_.Get();
    if (!c || broken_) return;
    values_.assign(c->Parameters().size(), Value{});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // Value is a union, so only the member matching the declared type is written. Int, Bool
        // and Trigger share the integer member, with the default rounded: 2.6 becomes 3.
        const auto& p = c->Parameters()[i];
        if (p.type == Type::Float)
            values_[i].f = p.defaultValue.number;
        else
            values_[i].i = static_cast<int>(std::lround(p.defaultValue.number));
    }
    layers_.assign(c->Layers().size(), LayerRun{});
    for (std::size_t l = 0; l < layers_.size(); ++l) layers_[l].weight = c->Layers()[l].weight;
    notices_.clear();
}

const std::vector<AnimatorController::Parameter>& Animator::Parameters() const {
    // Static, so that the returned reference stays valid when there is no usable controller.
    static const std::vector<AnimatorController::Parameter> none;
    if (!const_cast<Animator*>(this)->EnsurePrepared()) return none;
    return bound_->Parameters();
}

int Animator::ParameterIndex(int hash) const {
    if (!const_cast<Animator*>(this)->EnsurePrepared()) return -1;
    return bound_->FindParameter(hash);
}

// The type check is what makes the union access in the getters and setters correct: a parameter of
// another type yields -1, just as an undeclared one does.
int Animator::ParameterIndex(int hash, ParameterType type) const {
    const int index = ParameterIndex(hash);
    if (index < 0 || bound_->Parameters()[static_cast<std::size_t>(index)].type != type) return -1;
    return index;
}

bool Animator::HasParameter(int hash, ParameterType type) const { return ParameterIndex(hash, type) >= 0; }

void Animator::SetFloat(int hash, float value) {
    if (const int i = ParameterIndex(hash, Type::Float); i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(int hash) const {
    const int i = ParameterIndex(hash, Type::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(int hash, int value) {
    if (const int i = ParameterIndex(hash, Type::Int); i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(int hash) const {
    const int i = ParameterIndex(hash, Type::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetBool(int hash, bool value) {
    if (const int i = ParameterIndex(hash, Type::Bool); i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
bool Animator::GetBool(int hash) const {
    int i = ParameterIndex(hash, Type::Bool);
    if (i < 0) i = ParameterIndex(hash, Type::Trigger);
    return i >= 0 && values_[static_cast<std::size_t>(i)].i != 0;
}
void Animator::SetTrigger(int hash) {
    if (const int i = ParameterIndex(hash, Type::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].i = 1;
}
void Animator::ResetTrigger(int hash) {
    if (const int i = ParameterIndex(hash, Type::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].i = 0;
}

int Animator::LayerCount() const { return const_cast<Animator*>(this)->EnsurePrepared() ? static_cast<int>(layers_.size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) const {
    if (!const_cast<Animator*>(this)->EnsurePrepared()) return -1;
    const auto& layers = bound_->Layers();
    for (std::size_t l = 0; l < layers.size(); ++l)
        if (layers[l].name == name) return static_cast<int>(l);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    // The base layer counts as fully weighted whatever its stored weight, as in SamplePose;
    // SetLayerWeight ignores it for the same reason.
    return layer == 0 ? 1.0f : layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < LayerCount()) layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// The layer must already be in range. Only a negative state, meaning a slot that was not entered,
// gives null.
const AnimatorController::State* Animator::StateAt(int layer, int state) const {
    if (state < 0) return nullptr;
    return &bound_->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// Takes a snapshot, so a queued notice keeps the values of the moment it was queued. Length and
// speed depend on the current parameter values; the speed leaves out the animator's own
// multiplier.
AnimatorStateInfo Animator::Info(int layer, const Slot& slot) const {
    AnimatorStateInfo info;
    const auto* s = StateAt(layer, slot.state);
    if (!s) return info;
    info.valid = true;
    info.layer = layer;
    info.nameHash = s->nameHash;
    info.fullPathHash = s->fullPathHash;
    info.tagHash = s->tagHash;
    info.normalizedTime = slot.time;
    info.length = StateLength(layer, slot.state);
    info.speed = StateRate(layer, slot.state);
    info.loop = s->loops;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // Before the first step the layer is about to enter its default state; report that one.
    if (!run.entered) return Info(layer, Slot{bound_->Layers()[static_cast<std::size_t>(layer)].defaultIndex, 0, 0});
    return Info(layer, run.current);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    return Info(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<std::size_t>(layer)].inTransition;
}

bool Animator::HasState(int layer, int stateHash) const {
    if (layer < 0 || layer >= LayerCount()) return false;
    for (const auto& s : bound_->Layers()[static_cast<std::size_t>(layer)].states)
        if (s.nameHash == stateHash || s.fullPathHash == stateHash) return true;
    return false;
}

// The layer argument goes in and out: a negative one searches from layer 0 and receives the layer
// found, any other restricts the search to that layer. With three layers, -1 tries 0 to 2, 1 tries
// only 1, and 5 tries none. It is left unchanged when nothing matches.
int Animator::FindState(std::string_view name, int& layer) const {
    const int hash = StringToHash(name);
    const int count = LayerCount();
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? count : std::min(layer + 1, count)); ++l) {
        const auto& states = bound_->Layers()[static_cast<std::size_t>(l)].states;
        for (std::size_t s = 0; s < states.size(); ++s)
            if (states[s].nameHash == hash || states[s].fullPathHash == hash) {
                layer = l;
                return static_cast<int>(s);
            }
    }
    return -1;
}

void Animator::Request(std::string_view state, int layer, float normalizedTime, float fade) {
    const int s = FindState(state, layer);
    if (s < 0) return;
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // A layer holds one request, so a later one before the next step replaces it. A fade of 0 or
    // less ends up as 0, which StepLayer treats as a jump.
    run.pending = s;
    run.pendingTime = normalizedTime;
    run.pendingFade = std::max(fade, 0.0f);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) { Request(state, layer, normalizedTime, 0); }

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    Request(state, layer, normalizedTime, seconds);
}

AnimatorStateObserver* Animator::StateObserver() const { return GetComponent<AnimatorStateObserver>(); }

// The state's own speed times its speed parameter, if it has one. The state index must be valid,
// as there is no null check.
float Animator::StateRate(int layer, int state) const {
    const auto* s = StateAt(layer, state);
    float rate = s->speed;
    if (s->speedParameterIndex >= 0) rate *= values_[static_cast<std::size_t>(s->speedParameterIndex)].f;
    return rate;
}

// Finds the two neighbouring blend children around the parameter and the share of the upper one.
// The children must be non-empty and sorted by threshold. With thresholds 0, 1 and 3 and a value
// of 1.5, it picks children 1 and 2 with u = 0.25. Values outside the range use the end child
// alone.
Animator::BlendPick Animator::PickBlend(const AnimatorController::State& s) const {
    const std::size_t n = s.blend.size();
    const float v = values_[static_cast<std::size_t>(s.blendParameterIndex)].f;
    if (n == 1 || v <= s.blend.front().threshold) return {0, 0, 0};
    if (v >= s.blend.back().threshold) return {n - 1, n - 1, 0};
    std::size_t i = 0;
    while (i + 2 < n && v >= s.blend[i + 1].threshold) ++i;
    const float span = s.blend[i + 1].threshold - s.blend[i].threshold;
    return {i, i + 1, span > 0 ? (v - s.blend[i].threshold) / span : 1.0f};
}

float Animator::StateLength(int layer, int state) const {
    const auto* s = StateAt(layer, state);
    const auto& clips = bound_->Clips();
    if (s->clipIndex >= 0) return std::max(clips[static_cast<std::size_t>(s->clipIndex)]->Length(), kMinLength);
    // A blend's length is mixed with the same share as its pose: clips of 1 s and 2 s at u = 0.25
    // give 1.25 s. Both clips are then sampled at one normalised time, which keeps them in step
    // with each other.
    const BlendPick pick = PickBlend(*s);
    auto lengthOf = [&](std::size_t child) { return clips[static_cast<std::size_t>(s->blend[child].clipIndex)]->Length(); };
    return std::max((1 - pick.u) * lengthOf(pick.lo) + pick.u * lengthOf(pick.hi), kMinLength);
}

// Puts the slot at the start of a state and queues the report. It does not report the state being
// left; callers queue that Exit themselves, before or, for a fade, when the fade ends.
void Animator::Enter(int layer, Slot& slot, int state, float time) {
    slot.state = state;
    slot.time = slot.previous = time;
    notices_.push_back({Notice::Enter, layer, Info(layer, slot), nullptr});
}

void Animator::AdvanceSlot(int layer, Slot& slot, float dt) {
    slot.previous = slot.time;
    // Converts seconds to passes: a step of 0.5 s at rate 2 in a 4 s state adds 0.25. The time is
    // not wrapped, because Holds and CollectEvents need the pass count to see what a step crossed.
    slot.time += dt * StateRate(layer, slot.state) / StateLength(layer, slot.state);
}

bool Animator::Holds(const AnimatorController::Transition& t, const Slot& from, bool fromLoops) const {
    // A negative exit time means the transition has none and depends on its conditions alone.
    if (t.exitTime >= 0) {
        bool reached;
        // With exit time 0.75, a step from 1.7 to 1.8 raises the floor from 0 to 1 and counts as
        // reached. This is true only in the crossing step, so if the conditions fail then, a
        // looping state waits for its next pass. In the other branch the exit time stays reached
        // once passed, and the transition can fire as soon as the conditions hold.
        if (fromLoops && t.exitTime < 1)
            // Once a pass: the point exitTime + k lies in (previous, time].
            reached = std::floor(from.time - t.exitTime) > std::floor(from.previous - t.exitTime);
        else
            reached = from.time >= t.exitTime;
        if (!reached) return false;
    }
    // The conditions must hold together. With no conditions the exit time decides alone, and with
    // neither the transition holds at once.
    for (const auto& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameterIndex)];
        const bool isFloat = bound_->Parameters()[static_cast<std::size_t>(c.parameterIndex)].type == Type::Float;
        const float number = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case Mode::If: ok = v.i != 0; break;
            case Mode::IfNot: ok = v.i == 0; break;
            case Mode::Greater: ok = number > c.threshold; break;
            case Mode::Less: ok = number < c.threshold; break;
            case Mode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case Mode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Fire(int layer, const AnimatorController::Transition& t) {
    // Triggers are consumed only here, when a transition really fires. Values are shared between
    // layers and the layers step in order, so a trigger used by layer 0 is already cleared when
    // layer 1 is tested.
    for (const auto& c : t.conditions)
        if (bound_->Parameters()[static_cast<std::size_t>(c.parameterIndex)].type == Type::Trigger)
            values_[static_cast<std::size_t>(c.parameterIndex)].i = 0;
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (run.inTransition) {
        // Interrupted: the state being faded to takes over at once and the new fade starts from it.
        notices_.push_back({Notice::Exit, layer, Info(layer, run.current), nullptr});
        run.current = run.next;
        run.inTransition = false;
    }
    // Without a duration there is no fade and the current slot is overwritten. If this interrupts
    // a fade from A to B on the way to C, the notices are Exit A, Exit B, Enter C.
    if (t.duration <= 0) {
        notices_.push_back({Notice::Exit, layer, Info(layer, run.current), nullptr});
        Enter(layer, run.current, t.toIndex, t.offset);
        return;
    }
    // The outgoing state stays in current and keeps advancing during the fade. Its Exit is
    // reported when the fade finishes or is interrupted.
    Enter(layer, run.next, t.toIndex, t.offset);
    run.inTransition = true;
    run.elapsed = 0;
    run.duration = t.duration;
}

// Fires at most one transition per step. Transitions from any state come before the state's own,
// and within each list the first that holds wins.
bool Animator::TryTransitions(int layer) {
    const auto& def = bound_->Layers()[static_cast<std::size_t>(layer)];
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const bool loops = StateAt(layer, run.current.state)->loops;
    for (const auto& t : def.anyStateTransitions) {
        // Skipping the state already playing or being faded to keeps a condition that stays true
        // from restarting it on every step.
        if (t.toIndex == run.current.state || (run.inTransition && t.toIndex == run.next.state)) continue;
        // Even during a fade, the exit time is measured on the outgoing state.
        if (Holds(t, run.current, loops)) {
            Fire(layer, t);
            return true;
        }
    }
    // Only transitions from any state, or a request, may interrupt a running fade.
    if (run.inTransition) return false;
    for (int index : def.transitionsFrom[static_cast<std::size_t>(run.current.state)]) {
        const auto& t = def.transitions[static_cast<std::size_t>(index)];
        if (Holds(t, run.current, loops)) {
            Fire(layer, t);
            return true;
        }
    }
    return false;
}

void Animator::StepLayer(int layer, float dt) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (run.pending >= 0) {
        const int target = run.pending;
        run.pending = -1;
        // A layer that has entered a state must report leaving it. On the first step there is
        // nothing to leave, so a request simply takes the place of the default state.
        if (run.entered) {
            if (run.inTransition) {
                notices_.push_back({Notice::Exit, layer, Info(layer, run.current), nullptr});
                run.current = run.next;
                run.inTransition = false;
            }
            if (run.pendingFade > 0) {
                Enter(layer, run.next, target, run.pendingTime);
                run.inTransition = true;
                run.elapsed = 0;
                run.duration = run.pendingFade;
            } else {
                // There is no check for the same state here, so playing the current state restarts
                // it, with an Exit and an Enter.
                notices_.push_back({Notice::Exit, layer, Info(layer, run.current), nullptr});
                Enter(layer, run.current, target, run.pendingTime);
            }
        } else {
            Enter(layer, run.current, target, run.pendingTime);
            run.entered = true;
        }
    }
    if (!run.entered) {
        Enter(layer, run.current, bound_->Layers()[static_cast<std::size_t>(layer)].defaultIndex, 0);
        run.entered = true;
    }
    // Advancing comes first because events and exit times are judged by the span from previous to
    // time. Transitions are tried last, so the events of this step are collected before the state
    // can be left.
    AdvanceSlot(layer, run.current, dt);
    CollectEvents(layer, run.current);
    if (run.inTransition) {
        AdvanceSlot(layer, run.next, dt);
        CollectEvents(layer, run.next);
        // The step already includes the animator's speed, so fades speed up and slow down with it.
        // A 0.25 s fade with 0.1 s steps ends on the third, at 0.3.
        run.elapsed += dt;
        if (run.elapsed >= run.duration) {
            notices_.push_back({Notice::Exit, layer, Info(layer, run.current), nullptr});
            // The new state carries on from the time it reached during the fade, and its own
            // transitions can already fire below in this same step.
            run.current = run.next;
            run.inTransition = false;
        }
    }
    TryTransitions(layer);
}

// Gives each distinct pair of bone path and property one channel, shared by the clips that key it.
// Each clip's index list runs parallel to its curves, one entry per curve in the same order, and
// AccumulateState depends on that.
void Animator::BuildChannels() {
    const auto& clips = bound_->Clips();
    clipChannels_.assign(clips.size(), {});
    for (std::size_t ci = 0; ci < clips.size(); ++ci) {
        for (const auto& curve : clips[ci]->Curves()) {
            auto bone = std::find_if(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.path == curve.path; });
            if (bone == bones_.end()) {
                bones_.push_back(Bone{});
                bones_.back().path = curve.path;
                // For "arm/hand" this gives "hand". Without a slash, rfind returns npos, and
                // adding 1 wraps to 0, which keeps the whole path.
                bones_.back().leaf = curve.path.substr(curve.path.rfind('/') + 1);
                bone = bones_.end() - 1;
            }
            const int boneIndex = static_cast<int>(bone - bones_.begin());
            const int property = static_cast<int>(curve.property);
            auto ch = std::find_if(channels_.begin(), channels_.end(),
                                   [&](const Channel& c) { return c.bone == boneIndex && c.property == property; });
            if (ch == channels_.end()) {
                channels_.push_back(Channel{boneIndex, property});
                ch = channels_.end() - 1;
            }
            clipChannels_[ci].push_back(static_cast<int>(ch - channels_.begin()));
        }
    }
}

void Animator::Rebind() {
    if (!Object()) return;
    for (Bone& b : bones_) {
        // An empty path stands for the animator's own object.
        SceneObject* o = b.path.empty() ? Object() : Object()->Find(b.path);
        Transform* t = o ? &o->GetTransform() : nullptr;
        // The rest pose is taken only when the bone resolves to a different transform. Taking it
        // on every call would make the animated pose of that moment the new rest pose.
        if (!(b.transform == Ref<Transform>(t))) {
            b.transform = t;
            if (t) {
                b.rest[0] = Vector4(t->LocalPosition(), 0);
                b.rest[1] = FromQuaternion(t->LocalRotation());
                b.rest[2] = Vector4(t->LocalScale(), 0);
            }
        }
        // Refreshed even for an unchanged transform: BonesMoved compares this parent, and a stale
        // one would cause a rebind every frame. The ragdoll component is looked up only here, so
        // WritePose knows the one found by the last Rebind.
        b.parent = o ? o->Parent() : nullptr;
        b.ragdoll = o ? o->GetComponent<RagdollBone>() : nullptr;
    }
}

bool Animator::BonesMoved() const {
    for (const Bone& b : bones_) {
        // Paths that found no object are skipped, otherwise a single missing bone would trigger a
        // full search each frame. An object that appears there later is picked up by the next
        // Rebind.
        if (!b.transform.IsAssigned() || b.path.empty()) continue;
        const Transform* t = b.transform.Get();
        if (!t) return true;
        const SceneObject* o = t->Object();
        if (o->Name() != b.leaf || !(b.parent == o->Parent())) return true;
    }
    return false;
}

int Animator::BoundBoneCount() const {
    return static_cast<int>(std::count_if(bones_.begin(), bones_.end(), [](const Bone& b) { return static_cast<bool>(b.transform); }));
}

// Adds one state's curves, scaled by weight, to the channels' sum and weight. SamplePose must have
// cleared both for the layer, and turns them into a value afterwards.
void Animator::AccumulateState(int layer, const Slot& slot, float weight) {
    if (weight <= 0) return;
    const auto* s = StateAt(layer, slot.state);
    const auto& clips = bound_->Clips();
    auto add = [&](int clipIndex, float w) {
        if (w <= 0) return;
        const AnimationClip& clip = *clips[static_cast<std::size_t>(clipIndex)];
        const float t = ClipTime(clip, slot.time, s->loops);
        const auto& curves = clip.Curves();
        const auto& map = clipChannels_[static_cast<std::size_t>(clipIndex)];
        for (std::size_t i = 0; i < curves.size(); ++i) {
            Channel& ch = channels_[static_cast<std::size_t>(map[i])];
            Vector4 v = curves[i].Evaluate(t);
            // A quaternion and its negative are the same rotation, but summing them cancels out.
            // Flipping to the side of the pose below keeps the contributions pointing the same
            // way.
            if (ch.property == static_cast<int>(Prop::Rotation) && glm::dot(v, ch.value) < 0) v = -v;
            ch.sum += v * w;
            ch.weight += w;
        }
    };
    if (s->clipIndex >= 0) {
        add(s->clipIndex, weight);
        return;
    }
    const BlendPick pick = PickBlend(*s);
    add(s->blend[pick.lo].clipIndex, weight * (1 - pick.u));
    if (pick.hi != pick.lo) add(s->blend[pick.hi].clipIndex, weight * pick.u);
}

void Animator::CollectEvents(int layer, const Slot& slot) {
    const auto* s = StateAt(layer, slot.state);
    const auto& clips = bound_->Clips();
    int clipIndex = s->clipIndex;
    if (clipIndex < 0) {
        // A blend fires the events of its strongest clip only, so one step is not reported twice.
        const BlendPick pick = PickBlend(*s);
        // At exactly 0.5 the lower child counts as the stronger one.
        clipIndex = s->blend[pick.u > 0.5f ? pick.hi : pick.lo].clipIndex;
    }
    const AnimationClip& clip = *clips[static_cast<std::size_t>(clipIndex)];
    if (clip.Events().empty()) return;
    const float length = std::max(clip.Length(), kMinLength);
    const double from = static_cast<double>(slot.previous) * length, to = static_cast<double>(slot.time) * length;
    // A state that stands still or runs backwards reports no events.
    if (!(to > from)) return;
    for (const auto& e : clip.Events()) {
        // Each pass [k L, (k + 1) L) carries the event once; the step covers [from, to).
        if (s->loops) {
            // Starts at the first pass whose event is not before the step. With length 2, an event
            // at 0.5 and a step from 1.8 to 2.6, k starts at 1 and 2.5 is reported. A step
            // spanning several passes reports the event once for each. An event exactly at the
            // step's end is left to the next step, which starts there.
            for (double k = std::ceil((from - e.time) / length); k * length + e.time < to; ++k)
                notices_.push_back({Notice::Event, layer, Info(layer, slot), &e});
        } else {
            // A one-shot stops at its end: an event there is due in the step that reaches the end, which may
            // also be the step whose exit time leaves the state.
            const double at = std::min(static_cast<double>(e.time), static_cast<double>(length));
            // With length 1 and an event at the end, a step from 0.9 to 1 reports it, and the
            // next, starting at 1, does not. Events timed past the end are treated as being at the
            // end.
            if (at < length ? from <= at && at < to : from < at && at <= to)
                notices_.push_back({Notice::Event, layer, Info(layer, slot), &e});
        }
    }
}

void Animator::SamplePose() {
    // Starting from the rest pose each frame returns channels that no playing clip keys to their
    // rest value instead of leaving them at the last one.
    for (Channel& ch : channels_) ch.value = bones_[static_cast<std::size_t>(ch.bone)].rest[ch.property];
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const int layer = static_cast<int>(l);
        const LayerRun& run = layers_[l];
        const float layerWeight = l == 0 ? 1.0f : run.weight;
        // The division needs no guard: inTransition is set only together with a duration above 0.
        const float fade = run.inTransition ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 0.0f;
        if (layerWeight <= 0) continue;
        for (Channel& ch : channels_) {
            ch.sum = Vector4(0);
            ch.weight = 0;
        }
        AccumulateState(layer, run.current, 1 - fade);
        if (run.inTransition) AccumulateState(layer, run.next, fade);
        for (Channel& ch : channels_) {
            // Channels untouched by this layer pass through. If a fade is at 0.25 and only the
            // outgoing state keys a channel, its weight is 0.75 and the remaining quarter comes
            // from the pose below.
            if (ch.weight <= 0) continue;
            // What the layer's clips leave uncovered keeps the pose below it.
            const Vector4 layerValue = ch.sum + ch.value * std::max(0.0f, 1 - ch.weight);
            Vector4 mixed = ch.value + (layerValue - ch.value) * layerWeight;
            // The next layer mixes with this value and uses it to choose the rotation's sign, so
            // it must be a unit quaternion again.
            if (ch.property == static_cast<int>(Prop::Rotation)) mixed = glm::normalize(mixed);
            ch.value = mixed;
        }
    }
}

// Holding the pose back affects only the transforms; states, events and observer reports carry on.
void Animator::WritePose() {
    // Once physics moves any bone the pose is left alone: a bone above or below a simulated one would
    // drag its body back towards the clip.
    for (const Bone& b : bones_)
        if (const RagdollBone* r = b.ragdoll.Get(); r && r->IsSimulated()) return;
    for (const Channel& ch : channels_) {
        Transform* t = bones_[static_cast<std::size_t>(ch.bone)].transform.Get();
        if (!t) continue;
        switch (static_cast<Prop>(ch.property)) {
            case Prop::Position: t->SetLocalPosition(Vector3(ch.value)); break;
            case Prop::Rotation: t->SetLocalRotation(ToQuaternion(ch.value)); break;
            case Prop::Scale: t->SetLocalScale(Vector3(ch.value)); break;
        }
    }
}

void Animator::Dispatch() {
    if (notices_.empty()) return;
    std::vector<Notice> notices;
    // Callbacks may call back into this animator, for example SetController, which clears
    // notices_. Iterating over a local list keeps the loop valid.
    notices.swap(notices_);
    // A callback may also destroy this animator, so the reference is tested before each notice
    // touches a member.
    const Ref<Animator> self(this);
    for (const Notice& n : notices) {
        if (!self) return;
        SceneObject* o = Object();
        if (n.kind == Notice::Event) {
            // Collected as references first, because one receiver's handler may destroy another
            // that is still to be called. The observers below are handled the same way.
            std::vector<Ref<IAnimationEventReceiver>> receivers;
            for (auto* r : o->GetComponents<IAnimationEventReceiver>()) receivers.emplace_back(r);
            for (auto& r : receivers)
                if (r) r->SendEvent(n.event->name, *n.event);
            continue;
        }
        std::vector<Ref<AnimatorStateObserver>> observers;
        for (auto* obs : o->GetComponents<AnimatorStateObserver>()) observers.emplace_back(obs);
        const auto phase = n.kind == Notice::Enter    ? AnimatorStateObserver::Phase::Enter
                           : n.kind == Notice::Update ? AnimatorStateObserver::Phase::Update
                                                      : AnimatorStateObserver::Phase::Exit;
        const AnimatorStateObserver::StateEvent event{self, n.info, n.layer};
        for (auto& obs : observers)
            if (obs && obs->IsActiveAndEnabled()) obs->Notify(phase, event);
    }
}

void Animator::Advance(float dt) {
    if (!EnsurePrepared()) return;
    // Must come before the pose is sampled, since rebinding can replace both the rest poses and
    // the transforms to be written.
    if (BonesMoved()) Rebind();
    const float step = dt * speed_;
    for (std::size_t l = 0; l < layers_.size(); ++l) StepLayer(static_cast<int>(l), step);
    SamplePose();
    // Queued after the layers have stepped, so Update reports follow the frame's Enter, Exit and
    // event notices. A state entered in this step also gets its first Update now, while one just
    // left gets none.
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const LayerRun& run = layers_[l];
        notices_.push_back({Notice::Update, static_cast<int>(l), Info(static_cast<int>(l), run.current), nullptr});
        if (run.inTransition)
            notices_.push_back({Notice::Update, static_cast<int>(l), Info(static_cast<int>(l), run.next), nullptr});
    }
    // Writing before dispatching lets callbacks find this frame's pose in the transforms.
    WritePose();
    Dispatch();
}

}  // namespace Engine
