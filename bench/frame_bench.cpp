// Cost of one headless frame with 2,000 active components on the per-frame stream and 10,000 live
// subscriptions in all; and of the same frame through plain Update() overrides, for comparison.
#include <benchmark/benchmark.h>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/React/React.h"

namespace {

struct Shared {
    Engine::Subject<int> idle;
    long ticks = 0;
};

class StreamTicker : public Engine::Behaviour {
public:
    Shared* shared = nullptr;
    void Start() override {
        Shared* s = shared;
        Engine::EveryUpdate().Where([](long f) { return f >= 0; }).Subscribe([s](long) { ++s->ticks; }).AddTo(Object());
        // Four more live subscriptions per component that do not fire every frame.
        for (int i = 0; i < 4; ++i) s->idle.AsObservable().Subscribe([s](int v) { s->ticks += v; }).AddTo(Object());
    }
};

class UpdateTicker : public Engine::Behaviour {
public:
    Shared* shared = nullptr;
    void Update() override { ++shared->ticks; }
};

template <class T>
void FrameWith(benchmark::State& state) {
    Engine::RuntimeOptions options;
    options.dataDir = "/tmp/tessera-bench";
    Engine::Runtime runtime(options);
    Shared shared;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* obj = Engine::SceneObject::Create("Ticker" + std::to_string(i));
        obj->AddComponent<T>()->shared = &shared;
    }
    runtime.Frame();  // start pass: subscriptions made
    for (auto _ : state) runtime.Frame();
    state.counters["ticks/frame"] = static_cast<double>(shared.ticks) / static_cast<double>(state.iterations() + 1);
}

void BM_FrameStreamSubscribers(benchmark::State& state) { FrameWith<StreamTicker>(state); }
void BM_FrameUpdateOverrides(benchmark::State& state) { FrameWith<UpdateTicker>(state); }

BENCHMARK(BM_FrameStreamSubscribers)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdateOverrides)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
