// A shipped stage played headless as the tests play it: simulated frames per second of wall-clock time and
// the share of each frame the physics world takes (its sync and step), with and without the solution.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Core/Runtime.h"
#include "engine/Testing/Harness.h"
#include "game/Develop/StagePlay.h"

namespace {

using Tessera::Develop::StagePlay;
using Tessera::Develop::StrokePlayer;

// Plays stage `stage` from its first frame in play until its first outcome or `frames` frames; `solve`: with its
// solution's strokes.
void PlayStage(benchmark::State& state, bool solve) {
    const int stage = static_cast<int>(state.range(0));
    const long frames = state.range(1);
    double physics = 0, total = 0;
    long played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Testing::Harness harness;
        Engine::Runtime& runtime = harness.GetRuntime();
        std::vector<StagePlay::Stroke> strokes;
        if (solve)
            if (const auto* solution = StagePlay::SolutionOf(runtime, stage)) strokes = solution->Strokes();
        StrokePlayer& player = StagePlay::Install(runtime, stage, strokes);
        harness.LoadScene(0);
        while (player.PlayFrame() < 0) harness.Step();
        const double physicsBefore = runtime.PhysicsStepSeconds();
        state.ResumeTiming();

        // Play only: from the first frame in play to the first outcome, before the save and the reload that
        // follow a win (disk and picture decoding, not the stage's frame).
        const auto start = std::chrono::steady_clock::now();
        long f = 0;
        for (; f < frames && player.FirstOutcome() == StrokePlayer::Outcome::Playing; ++f) harness.Step();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        physics += runtime.PhysicsStepSeconds() - physicsBefore;
        played += f;

        state.PauseTiming();
        runtime.Shutdown();
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(played) / total);
    state.counters["physics%"] = benchmark::Counter(100 * physics / total);
    state.counters["us/frame"] = benchmark::Counter(1e6 * total / static_cast<double>(played));
}

void BM_StageSolved(benchmark::State& state) { PlayStage(state, true); }
void BM_StageIdle(benchmark::State& state) { PlayStage(state, false); }

// Stages 9 and 10 are the heaviest: two ropes of twelve links each, and a pad and a ledge, or a moving
// platform and a fan; stage 1 (one rope) is the lightest. 600 frames are ten seconds of play, long enough
// for every solution to cut its ropes and reach the goal.
BENCHMARK(BM_StageSolved)->ArgsProduct({{9, 10, 1}, {600}})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StageIdle)->ArgsProduct({{9, 10, 1}, {600}})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
