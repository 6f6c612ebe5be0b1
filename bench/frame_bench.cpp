// Cost of one headless frame with 2,000 active components, each path of the frame on its own: the per-frame
// stream (10,000 live subscriptions in all) against plain Update() overrides, the physics-step and late lists,
// value watchers, game-time timers and tweens, and the frame of a runtime with nothing in it.
#include <benchmark/benchmark.h>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/React/React.h"
#include "engine/Tween/Tweens.h"

namespace {

struct Shared {
    Engine::Subject<int> idle;
    long ticks = 0;
    int watched = 0;
};

class Ticker : public Engine::Behaviour {
public:
    Shared* shared = nullptr;
};

class StreamTicker : public Ticker {
public:
    void Start() override {
        Shared* s = shared;
        Engine::EveryUpdate().Where([](long f) { return f >= 0; }).Subscribe([s](long) { ++s->ticks; }).AddTo(Object());
        // Four more live subscriptions per component that do not fire every frame.
        for (int i = 0; i < 4; ++i) s->idle.AsObservable().Subscribe([s](int v) { s->ticks += v; }).AddTo(Object());
    }
};

class UpdateTicker : public Ticker {
public:
    void Update() override { ++shared->ticks; }
};

class FixedTicker : public Ticker {
public:
    void FixedUpdate() override { ++shared->ticks; }
};

class LateTicker : public Ticker {
public:
    void LateUpdate() override { ++shared->ticks; }
};

// A watcher whose value never changes: the cost of asking, every frame.
class WatchTicker : public Ticker {
public:
    void Start() override {
        Shared* s = shared;
        Engine::EveryValueChanged<int>([s] { return s->watched; }).Subscribe([s](int) { ++s->ticks; }).AddTo(Object());
    }
};

// A game-time timer that falls due every frame and arms the next one.
class TimerTicker : public Ticker {
public:
    void Start() override {
        Shared* s = shared;
        Engine::Interval(0).Subscribe([s](long) { ++s->ticks; }).AddTo(Object());
    }
};

class TweenTicker : public Ticker {
public:
    void Start() override {
        Engine::Tweens::MoveX(GetTransform(), 1.0f, 1.0f).SetLoops(-1, Engine::LoopType::Yoyo);
        ++shared->ticks;
    }
};

// `frameTime` 0.02 gives exactly one physics step a frame.
template <class T>
void FrameWith(benchmark::State& state, double frameTime = 1.0 / 60.0) {
    Engine::RuntimeOptions options;
    options.dataDir = "/tmp/tessera-bench";
    options.frameTime = frameTime;
    Engine::Runtime runtime(options);
    Shared shared;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* obj = Engine::SceneObject::Create("Ticker" + std::to_string(i));
        obj->AddComponent<T>()->shared = &shared;
    }
    runtime.Frame();  // start pass: subscriptions made
    runtime.Frame();  // the base callbacks a component does not override have run once and are dropped
    for (auto _ : state) runtime.Frame();
    state.counters["ticks/frame"] = static_cast<double>(shared.ticks) / static_cast<double>(state.iterations() + 2);
}

void BM_FrameStreamSubscribers(benchmark::State& state) { FrameWith<StreamTicker>(state); }
void BM_FrameUpdateOverrides(benchmark::State& state) { FrameWith<UpdateTicker>(state); }
void BM_FrameFixedUpdateOverrides(benchmark::State& state) { FrameWith<FixedTicker>(state, 0.02); }
void BM_FrameLateUpdateOverrides(benchmark::State& state) { FrameWith<LateTicker>(state); }
void BM_FrameValueWatchers(benchmark::State& state) { FrameWith<WatchTicker>(state); }
void BM_FrameTimers(benchmark::State& state) { FrameWith<TimerTicker>(state); }
void BM_FrameTweens(benchmark::State& state) { FrameWith<TweenTicker>(state); }
void BM_FrameIdleComponents(benchmark::State& state) { FrameWith<Ticker>(state); }
void BM_FrameEmpty(benchmark::State& state) { FrameWith<Ticker>(state); }

BENCHMARK(BM_FrameStreamSubscribers)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdateOverrides)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFixedUpdateOverrides)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLateUpdateOverrides)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameValueWatchers)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTimers)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);
// Components that override none of the per-frame calls: after their first frame they should cost nothing.
BENCHMARK(BM_FrameIdleComponents)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEmpty)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
