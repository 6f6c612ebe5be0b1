// Small builders for animation tests: clips and controllers made in code, an animated object on a
// headless runtime stepped in frames of 1/16 s (exact in binary, so normalised times add up exactly).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/IAnimationEventReceiver.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Testing/Harness.h"

namespace AnimTest {

using Engine::AnimationClip;
using Engine::AnimatorController;

inline constexpr double kFrame = 1.0 / 16.0;

inline Engine::Testing::HarnessOptions Options() {
    Engine::Testing::HarnessOptions o;
    o.frameTime = kFrame;
    return o;
}

// A clip moving the bone "Bone" along x from `from` to `to` over `length` seconds.
inline std::unique_ptr<AnimationClip> SlideClip(float length, bool loop, float from = 0, float to = 1) {
    auto clip = std::make_unique<AnimationClip>();
    clip->SetLength(length);
    clip->SetLooping(loop);
    AnimationClip::Curve c;
    c.path = "Bone";
    c.property = AnimationClip::Property::Position;
    c.keys = {{0, {from, 0, 0}}, {length, {to, 0, 0}}};
    clip->AddCurve(std::move(c));
    return clip;
}

inline AnimatorController::Parameter Param(std::string name, AnimatorController::ParameterType type, float def = 0) {
    AnimatorController::Parameter p;
    p.name = std::move(name);
    p.type = type;
    p.defaultValue.number = def;
    return p;
}

inline AnimatorController::State StateOf(std::string name, AnimationClip* clip, std::string tag = "") {
    AnimatorController::State s;
    s.name = std::move(name);
    s.tag = std::move(tag);
    s.clip = clip;
    return s;
}

inline AnimatorController::Transition Link(std::string from, std::string to,
                                           std::vector<AnimatorController::Condition> conditions,
                                           float exitTime = -1, float duration = 0) {
    AnimatorController::Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    t.duration = duration;
    return t;
}

inline AnimatorController::Condition When(std::string parameter, AnimatorController::ConditionMode mode, float threshold = 0) {
    AnimatorController::Condition c;
    c.parameter = std::move(parameter);
    c.mode = mode;
    c.threshold = threshold;
    return c;
}

// Records every event it receives, with the animator's frame.
class EventRecorder final : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    struct Call {
        std::string name;
        Engine::AnimationEventArg arg;
    };
    void SendEvent(const std::string& name, const Engine::AnimationEventArg& arg) override { calls.push_back({name, arg}); }
    std::vector<Call> calls;
};

// An object "Rig" with a child "Bone" and an animator; the controller and clips live as long as the test.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        rig = Engine::SceneObject::Create("Rig");
        bone = Engine::SceneObject::Create("Bone", rig);
        animator = rig->AddComponent<Engine::Animator>();
    }
    AnimationClip* AddClip(std::unique_ptr<AnimationClip> clip) {
        clips.push_back(std::move(clip));
        return clips.back().get();
    }
    AnimatorController::Layer& Layer() {
        if (controller.EditLayers().empty()) controller.EditLayers().emplace_back();
        return controller.EditLayers().front();
    }
    void Start() { animator->SetController(&controller); }
    float BoneX() const { return bone->GetTransform().LocalPosition().x; }
    float Time(int layer = 0) const { return animator->GetCurrentStateInfo(layer).normalizedTime; }

    Engine::Testing::Harness h{Options()};
    std::vector<std::unique_ptr<AnimationClip>> clips;
    AnimatorController controller;
    Engine::SceneObject* rig = nullptr;
    Engine::SceneObject* bone = nullptr;
    Engine::Animator* animator = nullptr;
};

}  // namespace AnimTest
