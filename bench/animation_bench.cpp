// 50 humanoid rigs walking, running and idling on the demo controller, headless: one frame with bare bone
// objects (the animators' own cost), and one with the full rig template (its kinematic ragdoll bodies too).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

namespace {

constexpr int kRigs = 50;

Engine::RuntimeOptions Options() {
    Engine::RuntimeOptions options;
    options.dataDir = "/tmp/tessera-bench";
    return options;
}

// The template's bone tree as plain objects: same names and rest pose, no visuals and no bodies.
void CopyBones(const Engine::SceneObject& from, Engine::SceneObject* to, int& count) {
    for (std::size_t i = 0; i < from.ChildCount(); ++i) {
        const Engine::SceneObject& child = *from.Child(i);
        if (child.Name() == "Shape") continue;
        Engine::SceneObject* copy = Engine::SceneObject::Create(child.Name(), to);
        copy->GetTransform().SetLocalPosition(child.GetTransform().LocalPosition());
        copy->GetTransform().SetLocalRotation(child.GetTransform().LocalRotation());
        ++count;
        CopyBones(child, copy, count);
    }
}

void Drive(Engine::Animator& animator, int i) { animator.SetFloat("Speed", static_cast<float>(i % 5) * 0.5f); }

void BM_AnimatorsOnBareBones(benchmark::State& state) {
    Engine::Runtime runtime(Options());
    auto* proto = runtime.Assets().LoadTemplate("Templates/Rig/Humanoid");
    auto* controller = runtime.Assets().Load<Engine::AnimatorController>("Animation/Demo");
    int bones = 0;
    for (int i = 0; i < kRigs; ++i) {
        auto* rig = Engine::SceneObject::Create("Rig" + std::to_string(i));
        bones = 0;
        CopyBones(*proto, rig, bones);
        auto* animator = rig->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        Drive(*animator, i);
    }
    runtime.Frame();
    for (auto _ : state) runtime.Frame();
    state.counters["bones/rig"] = bones;
}

void BM_FullRigTemplates(benchmark::State& state) {
    Engine::Runtime runtime(Options());
    auto* proto = runtime.Assets().LoadTemplate("Templates/Rig/Humanoid");
    for (int i = 0; i < kRigs; ++i) {
        auto* rig = Engine::Instantiate(proto, Engine::Vector3(static_cast<float>(i % 10), 0, static_cast<float>(i / 10)),
                                        Engine::Quaternion(1, 0, 0, 0));
        Drive(*rig->GetComponent<Engine::Animator>(), i);
    }
    runtime.Frame();
    for (auto _ : state) runtime.Frame();
}

BENCHMARK(BM_AnimatorsOnBareBones)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRigTemplates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
