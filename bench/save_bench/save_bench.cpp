// Save() and Load() of the save manager on a data object of a long-played game, in microseconds.
#include <benchmark/benchmark.h>

#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/SaveManager.h"

using Tessera::App::Manager::GameMode;
using Tessera::App::Manager::SaveManager;

namespace {

// `stages` stage records and a dozen skins, as after that many completed stages.
SaveManager* Played(Engine::Testing::Harness&, int stages) {
    auto* save = Engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    for (int no = 1; no <= stages; ++no) {
        auto& record = save->GetStageData(GameMode::Normal, no);
        record.IsClear = true;
        record.Round = 1 + no / 50;
        record.Analytics.IsGAStart = record.Analytics.IsGAComplete = true;
    }
    for (int no = 1; no <= 12; ++no) save->GetAvatarData(no);
    save->Save();
    return save;
}

void BM_Save(benchmark::State& state) {
    Engine::Testing::Harness harness;
    SaveManager* save = Played(harness, static_cast<int>(state.range(0)));
    for (auto _ : state) save->Save();
    state.SetLabel(std::to_string(state.range(0)) + " stage records");
}
BENCHMARK(BM_Save)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    Engine::Testing::Harness harness;
    SaveManager* save = Played(harness, static_cast<int>(state.range(0)));
    for (auto _ : state) save->Load();
    state.SetLabel(std::to_string(state.range(0)) + " stage records");
}
BENCHMARK(BM_Load)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
