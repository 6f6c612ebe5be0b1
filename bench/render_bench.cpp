// Drawing costs: a full frame of the drawing test scene with 200 extra meshes (round shapes, or cubes only,
// which leaves mostly the cost per item) and 100 screen quads on OpenGL (only with a display: run under
// xvfb-run for Mesa's software renderer), and the CPU cost of advancing particles and trails headless.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlBackend.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/Primitives.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/Screen.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/Render/TrailRenderer.h"

namespace {

using namespace Engine;

// The caller's vector owns the materials and the renderers get raw pointers, so it has to outlive
// every frame that draws these meshes. When it grows, the unique_ptrs move but the materials stay
// put, so earlier pointers remain valid.
void PopulateMeshes(std::vector<std::unique_ptr<Material>>& materials, bool cubesOnly) {
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
    for (int i = 0; i < 200; ++i) {
        auto* obj = Primitives::CreateObject(cubesOnly ? PrimitiveType::Cube : shapes[i % 4], "Mesh" + std::to_string(i));
        // Ten columns by twenty rows at z = 2: mesh 37 is in column 7 of row 3, at x = 7 * 0.6 -
        // 2.7 = 1.5 and y = 3 * 0.5 - 5 = -3.5.
        obj->GetTransform().SetLocalPosition({static_cast<float>(i % 10) * 0.6f - 2.7f, static_cast<float>(i / 10) * 0.5f - 5, 2});
        obj->GetTransform().SetLocalScale(Vector3(0.4f));
        // Every fifth mesh, 40 of the 200, is transparent with alpha 0.6, and no two meshes share
        // a material.
        materials.push_back(std::make_unique<Material>(i % 5 == 0 ? "transparent" : "lit"));
        materials.back()->SetColor({static_cast<float>(i % 7) / 7, 0.5f, static_cast<float>(i % 3) / 3, i % 5 == 0 ? 0.6f : 1.0f});
        obj->GetComponent<MeshRenderer>()->SetSharedMaterial(materials.back().get());
    }
}

Subscription AddScreenQuads(Runtime& runtime) {
    return ScreenPasses::Add(runtime, 0, [](std::vector<ScreenQuad>& out) {
        for (int i = 0; i < 100; ++i) {
            // Quads of 56 x 48 on a 64 x 60 pitch never overlap, and the last one, from (576,
            // 1040) to (632, 1088), still fits the 640 x 1136 surface.
            const Vector2 min(static_cast<float>(i % 10) * 64, static_cast<float>(i / 10) * 60 + 500);
            out.push_back(ScreenQuad::Rect(min, min + Vector2(56, 48), {1, 1, 1, 0.5f}));
        }
    });
}

void BM_RenderTestFrameOpenGL(benchmark::State& state, bool cubesOnly) {
    // The screen size is static state shared with whatever runs next, so it is put back at the
    // end.
    const int sw = Screen::Width(), sh = Screen::Height();
    Window::Options wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.width = wo.height = 64;
    Window window(wo);
    Screen::SetSize(640, 1136);
    {
        // The inner block destroys the runtime, and the backend handed to it, while the window
        // still exists.
        RuntimeOptions ro;
        ro.headless = false;
        Runtime runtime(ro);
        auto backend = std::make_unique<GlBackend>();
        backend->UseOffscreenSurface(640, 1136);
        // Taken before the move below, which empties `backend`; the timed loop still needs it for
        // Finish().
        GlBackend* gl = backend.get();
        state.SetLabel(gl->Describe());
        RenderService::Of(runtime).SetBackend(std::move(backend));
        runtime.Scenes().LoadScene("RenderTest");
        runtime.Frame();
        std::vector<std::unique_ptr<Material>> materials;
        PopulateMeshes(materials, cubesOnly);
        auto quads = AddScreenQuads(runtime);
        // Untimed frames let first-use work happen before the measurement, and the Finish() after
        // them keeps their queued drawing out of the first timed frame.
        for (int i = 0; i < 5; ++i) runtime.Frame();
        gl->Finish();
        for (auto _ : state) {
            runtime.Frame();
            gl->Finish();
        }
    }
    Screen::SetSize(sw, sh);
}

void BM_ParticleAdvance(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 10; ++i) {
        auto* ps = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
        ps->SetRateOverTime(400);
        ps->SetStartLifetime({2.5f, 2.5f});
        ps->SetGravityModifier(0.5f);
        ps->SetColorOverLifetime(Gradient::Between({1, 1, 1, 1}, {1, 0, 0, 0}));
    }
    auto& service = RenderService::Of(runtime);
    // 180 steps are 3 s, longer than the 2.5 s lifetime, so births and deaths balance before
    // timing starts: about 400 * 2.5 = 1000 particles per system. The counter reports the number
    // really alive.
    for (int i = 0; i < 180; ++i) service.AdvanceEffects(1.0f / 60);
    long particles = 0;
    for (auto* r : service.Renderers())
        if (auto* ps = dynamic_cast<ParticleSystem*>(r)) particles += ps->ParticleCount();
    state.counters["particles"] = static_cast<double>(particles);
    for (auto _ : state) service.AdvanceEffects(1.0f / 60);
}

void BM_TrailAdvance(benchmark::State& state) {
    Runtime runtime;
    std::vector<Transform*> movers;
    for (int i = 0; i < 100; ++i) {
        auto* obj = SceneObject::Create("Blade");
        obj->AddComponent<TrailRenderer>()->SetTime(1);
        movers.push_back(&obj->GetTransform());
    }
    auto& service = RenderService::Of(runtime);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        // The movers circle at radius 2 and 3 rad/s, about 0.1 units per step, so the trails have
        // movement to follow in each iteration.
        for (auto* m : movers) m->SetLocalPosition({std::cos(t * 3) * 2, std::sin(t * 3) * 2, 0});
        service.AdvanceEffects(1.0f / 60);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Registered at run time because only then is it known whether there is a display; the
    // headless benchmarks below run either way.
    if (std::getenv("DISPLAY")) {
        benchmark::RegisterBenchmark("RenderTestFrame/OpenGL/640x1136/200meshes/100quads", BM_RenderTestFrameOpenGL, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RenderTestFrame/OpenGL/640x1136/200cubes/100quads", BM_RenderTestFrameOpenGL, true)
            ->Unit(benchmark::kMillisecond);
    } else
        std::fprintf(stderr, "render_bench: no DISPLAY, the OpenGL frame is skipped (run under xvfb-run)\n");
    benchmark::RegisterBenchmark("ParticleAdvance/10systems", BM_ParticleAdvance)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("TrailAdvance/100trails", BM_TrailAdvance)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
