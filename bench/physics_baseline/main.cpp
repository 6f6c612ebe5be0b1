// Rope-scene step cost on bare Bullet and through the runtime's components, with the same solver settings,
// and on bare Bullet with its own defaults. Prints each run's pair, the link stretch at rest and while
// swinging, and last "ratio R" (the median of runtime / bare over the runs).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BareScene.h"
#include "RuntimeScene.h"
#include "engine/Core/Log.h"

namespace {

using Bench::RopeScene::Layout;

constexpr float kReleaseDegrees = 60.0f;
constexpr int kSettleSteps = 50;
constexpr int kCutStep = 25;         // 0.5 s after the release, near the bottom of the swing
constexpr int kRestSteps = 500;      // 10 s hanging
constexpr int kSwingSteps = 200;     // 4 s, almost two swings
constexpr int kStretchRopes = 4;     // every rope moves alike; a few show the worst link
constexpr int kTurnSteps = 10;       // steps a world runs before the next one takes its turn

struct Options {
    int ropes = 16;
    bool scenario = false;
    bool trace = false;
    std::string world;  // "bare" or "runtime": step that world alone, for a profiler or cache simulator
    int runs = 7;
    int steps = 200;
};

Bench::SolverSettings FromJson(const nlohmann::json& j) {
    Bench::SolverSettings s;
    s.iterations = j.value("solverIterations", s.iterations);
    s.substeps = j.value("substeps", s.substeps);
    s.warmStarting = j.value("warmStarting", s.warmStarting);
    s.warmStartingFactor = j.value("warmStartingFactor", s.warmStartingFactor);
    s.splitImpulse = j.value("splitImpulse", s.splitImpulse);
    s.splitImpulsePenetrationThreshold = j.value("splitImpulsePenetrationThreshold", s.splitImpulsePenetrationThreshold);
    s.erp = j.value("erp", s.erp);
    s.erp2 = j.value("erp2", s.erp2);
    s.cfm = j.value("cfm", s.cfm);
    s.jointErp = j.value("jointErp", s.jointErp);
    s.linkInertiaScale = j.value("linkInertiaScale", s.linkInertiaScale);
    s.leastSquaresResidualThreshold = j.value("leastSquaresResidualThreshold", s.leastSquaresResidualThreshold);
    s.solverMode = j.value("solverMode", s.solverMode);
    s.splitIslands = j.value("splitIslands", s.splitIslands);
    s.jointProjectionIterations = j.value("jointProjectionIterations", s.jointProjectionIterations);
    return s;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--ropes") && more) o.ropes = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runs") && more) o.runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--steps") && more) o.steps = std::max(kCutStep + 1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--scenario")) o.scenario = true;
        else if (!std::strcmp(argv[i], "--trace")) o.trace = true;
        else if (!std::strcmp(argv[i], "--world") && more && (!std::strcmp(argv[i + 1], "bare") || !std::strcmp(argv[i + 1], "runtime")))
            o.world = argv[++i];
        else {
            std::fprintf(stderr, "usage: physics_baseline [--ropes N] [--scenario] [--runs K] [--steps S] [--trace] [--world bare|runtime]\n");
            std::exit(2);
        }
    }
    return o;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Microseconds spent on steps [first, first + count); the scenario cuts every rope at kCutStep. Kept out of
// line so that a profiler can count the timed steps alone (callgrind --toggle-collect='*MicrosSpent*').
template <class Scene>
[[gnu::noinline]] double MicrosSpent(Scene& scene, int first, int count, bool cut) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = first; i < first + count; ++i) {
        if (cut && i == kCutStep) scene.Cut();
        scene.Step();
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// Largest stretch over steps [from, to) of a scene built by `make`.
template <class Scene>
float WorstStretch(const std::function<std::unique_ptr<Scene>()>& make, int from, int to) {
    std::unique_ptr<Scene> scene = make();
    float worst = 0;
    for (int i = 0; i < to; ++i) {
        scene->Step();
        if (i >= from) worst = std::max(worst, scene->MaxLinkStretch());
    }
    return worst;
}

struct Stretch {
    float rest = 0, swing = 0;
};

template <class Scene>
Stretch MeasureStretch(const std::function<std::unique_ptr<Scene>(const Layout&)>& make) {
    const Layout hanging{kStretchRopes, 0.0f}, released{kStretchRopes, kReleaseDegrees};
    Stretch s;
    s.rest = WorstStretch<Scene>([&] { return make(hanging); }, kRestSteps - 50, kRestSteps);
    s.swing = WorstStretch<Scene>([&] { return make(released); }, 0, kSwingSteps);
    return s;
}

// Steps the bare and the runtime world side by side and prints, per step, how far apart their bodies are
// and how many contact points each world holds: where the two first part is where their work differs.
void Trace(Bench::BareScene& bare, Bench::RuntimeScene& runtime, int steps, bool cut) {
    std::vector<float> a, b;
    int firstApart = -2;
    // Step -1 compares the worlds as built.
    for (int i = -1; i < steps; ++i) {
        if (cut && i == kCutStep) {
            bare.Cut();
            runtime.Cut();
        }
        if (i >= 0) {
            bare.Step();
            runtime.Step();
        }
        a.clear();
        b.clear();
        bare.BodyPositions(a);
        runtime.BodyPositions(b);
        float worst = 0;
        std::size_t at = 0;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (const float d = std::abs(a[k] - b[k]); d > worst) {
                worst = d;
                at = k / 3;
            }
        if (worst > 0 && firstApart < -1) firstApart = i;
        std::printf("step %3d: apart by %.3g m (rope %zu body %zu)  contact points bare %d runtime %d\n", i, worst,
                    at / (Bench::RopeScene::kLinksPerRope + 1), at % (Bench::RopeScene::kLinksPerRope + 1),
                    bare.ContactPoints(), runtime.ContactPoints());
    }
    if (firstApart < -1)
        std::printf("the worlds never part\n");
    else
        std::printf("first step apart: %d (-1: as built)\n", firstApart);
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetEnabled(false);
    const Options opt = Parse(argc, argv);
    const Layout layout{opt.ropes, opt.scenario ? kReleaseDegrees : 0.0f};

    // The runtime reads physics.json (and its overrides); the bare world takes the same values.
    auto makeRuntime = [](const Layout& l) { return std::make_unique<Bench::RuntimeScene>(l); };
    const Bench::SolverSettings tuned = FromJson(makeRuntime(Layout{1, 0.0f})->PhysicsSettings());
    const Bench::SolverSettings defaults;
    auto makeBare = [&](const Layout& l) { return std::make_unique<Bench::BareScene>(tuned, l); };
    auto makeDefault = [&](const Layout& l) { return std::make_unique<Bench::BareScene>(defaults, l); };

    std::printf("scene: %d ropes of %d links holding 1 kg, %s\n", opt.ropes, Bench::RopeScene::kLinksPerRope,
                opt.scenario ? "released from 60 deg, cut after 0.5 s, the loads land and rest" : "hanging");
    std::printf("settings: %d iterations, %d sub-steps, erp %.2f, link inertia x%.1f, projection %d, islands %s\n",
                tuned.iterations, tuned.substeps, tuned.erp, tuned.linkInertiaScale, tuned.jointProjectionIterations,
                tuned.splitIslands ? "split" : "not split");

    if (!opt.world.empty()) {
        // Built and settled as in a timed run, then one run of steps in that world only.
        double us = 0;
        if (opt.world == "bare") {
            auto bare = makeBare(layout);
            if (!opt.scenario)
                for (int i = 0; i < kSettleSteps; ++i) bare->Step();
            us = MicrosSpent(*bare, 0, opt.steps, opt.scenario) / opt.steps;
        } else {
            auto runtime = makeRuntime(layout);
            if (!opt.scenario)
                for (int i = 0; i < kSettleSteps; ++i) runtime->Step();
            us = MicrosSpent(*runtime, 0, opt.steps, opt.scenario) / opt.steps;
        }
        std::printf("%s world alone: %.1f us/step over %d steps\n", opt.world.c_str(), us, opt.steps);
        return 0;
    }

    if (opt.trace) {
        auto runtime = makeRuntime(layout);
        auto bare = makeBare(layout);
        Trace(*bare, *runtime, opt.steps, opt.scenario);
        return 0;
    }

    std::vector<double> bareTimes, runtimeTimes, defaultTimes, ratios;
    long bareContacts = 0, runtimeContacts = 0;
    std::unique_ptr<Bench::BareScene> bare, standard;
    std::unique_ptr<Bench::RuntimeScene> runtime;
    for (int run = 0; run < opt.runs; ++run) {
        // The scenario starts afresh every run; hanging ropes settle once and are timed in turn.
        if (opt.scenario || run == 0) {
            runtime.reset();  // one runtime at a time on this thread
            bare = makeBare(layout);
            runtime = makeRuntime(layout);
            standard = makeDefault(layout);
            if (!opt.scenario)
                for (int i = 0; i < kSettleSteps; ++i) {
                    bare->Step();
                    runtime->Step();
                    standard->Step();
                }
        }
        // The three worlds take turns every few steps, so that a change of the machine's load falls on all
        // three alike instead of on whichever world was running a whole run at the time.
        double bareUs = 0, runtimeUs = 0, defaultUs = 0;
        for (int first = 0; first < opt.steps; first += kTurnSteps) {
            const int count = std::min(kTurnSteps, opt.steps - first);
            bareUs += MicrosSpent(*bare, first, count, opt.scenario);
            runtimeUs += MicrosSpent(*runtime, first, count, opt.scenario);
            defaultUs += MicrosSpent(*standard, first, count, opt.scenario);
        }
        bareTimes.push_back(bareUs / opt.steps);
        runtimeTimes.push_back(runtimeUs / opt.steps);
        defaultTimes.push_back(defaultUs / opt.steps);
        ratios.push_back(runtimeTimes.back() / bareTimes.back());
        std::printf("run %d: bare %8.1f us/step  runtime %8.1f us/step  ratio %.3f   (bare, Bullet defaults %8.1f)\n",
                    run + 1, bareTimes.back(), runtimeTimes.back(), ratios.back(), defaultTimes.back());
        if (opt.scenario) {
            bareContacts = bare->LoadContacts();
            runtimeContacts = runtime->LoadContacts();
        }
    }
    const double bareUs = Median(bareTimes), runtimeUs = Median(runtimeTimes), defaultUs = Median(defaultTimes);
    std::printf("median of %d runs x %d steps: bare %.1f, runtime %.1f, bare with Bullet defaults %.1f us/step\n", opt.runs,
                opt.steps, bareUs, runtimeUs, defaultUs);
    std::printf("cost against Bullet's default 10-iteration step: bare %.2fx, runtime %.2fx\n", bareUs / defaultUs,
                runtimeUs / defaultUs);
    if (opt.scenario)
        std::printf("load contact points seen over the last run: bare %ld, runtime %ld\n", bareContacts, runtimeContacts);

    runtime.reset();
    const Stretch b = MeasureStretch<Bench::BareScene>(makeBare);
    const Stretch r = MeasureStretch<Bench::RuntimeScene>(makeRuntime);
    const Stretch d = MeasureStretch<Bench::BareScene>(makeDefault);
    std::printf("stretch at rest (worst link, 9-10 s hanging): bare %.2f %%, runtime %.2f %%, Bullet defaults %.2f %%\n",
                100 * b.rest, 100 * r.rest, 100 * d.rest);
    std::printf("stretch while swinging (worst link, 4 s from 60 deg): bare %.2f %%, runtime %.2f %%, Bullet defaults %.2f %%\n",
                100 * b.swing, 100 * r.swing, 100 * d.swing);
    std::printf("ratio %.3f\n", Median(ratios));
    return 0;
}
