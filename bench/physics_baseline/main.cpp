// Rope-scene step cost on bare Bullet and through the runtime's components, with the same solver settings.
// Prints microseconds per step for both, the largest link stretch after 60 s, and last "ratio R".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "BareScene.h"
#include "RuntimeScene.h"
#include "engine/Core/Log.h"

namespace {

constexpr int kSettleSteps = 250;
constexpr int kStepsPerRun = 500;
constexpr int kRuns = 5;
constexpr int kMinuteSteps = 3000;  // 60 s of 0.02 s steps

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
    return s;
}

template <class Scene>
double MicrosPerStep(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerRun; ++i) scene.Step();
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kStepsPerRun;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    Engine::Log::SetEnabled(false);
    Bench::RuntimeScene runtime;
    Bench::BareScene bare(FromJson(runtime.PhysicsSettings()));

    for (int i = 0; i < kSettleSteps; ++i) {
        bare.Step();
        runtime.Step();
    }
    // Alternate the two so that both see the same machine load.
    std::vector<double> bareTimes, runtimeTimes;
    for (int run = 0; run < kRuns; ++run) {
        bareTimes.push_back(MicrosPerStep(bare));
        runtimeTimes.push_back(MicrosPerStep(runtime));
    }
    for (int i = kSettleSteps + kRuns * kStepsPerRun; i < kMinuteSteps; ++i) {
        bare.Step();
        runtime.Step();
    }

    const double bareUs = Median(bareTimes);
    const double runtimeUs = Median(runtimeTimes);
    std::printf("bare     %.1f us/step (median of %d x %d steps)\n", bareUs, kRuns, kStepsPerRun);
    std::printf("runtime  %.1f us/step (median of %d x %d steps)\n", runtimeUs, kRuns, kStepsPerRun);
    std::printf("stretch after 60 s: bare %.2f %%, runtime %.2f %%\n", 100.0 * bare.MaxLinkStretch(),
                100.0 * runtime.MaxLinkStretch());
    std::printf("ratio %.3f\n", runtimeUs / bareUs);
    return 0;
}
