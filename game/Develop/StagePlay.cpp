/*
 * Opens one stage of the catalogue and plays strokes on it in a headless run. OpenAt leaves a
 * callback with the stroke player that writes the wanted stage into the save, Install adds the
 * strokes and resets the values kept outside the scene, and Run then steps the harness until an
 * outcome or a frame limit. Install must come before the first step, or the stage could open
 * without its selection. Stage numbers count from 1 along the catalogue's Order list.
 */
#include "game/Develop/StagePlay.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/GameData.h"
#include "game/App/Manager/SaveManager.h"
#include "game/App/Manager/UIManager.h"
#include "game/App/Scene/Stage.h"
#include "game/Data/DataStage.h"

namespace Tessera::Develop {

using App::Manager::GameController;
using App::Manager::GameMode;

namespace {

// Throws where the load gives null, so callers can use the reference without a test.
const Data::DataStage& LoadCatalogue(Engine::Runtime& runtime) {
    auto* catalogue = runtime.Assets().Load<Data::DataStage>(StagePlay::Catalogue);
    if (!catalogue) throw std::runtime_error(std::string(StagePlay::Catalogue) + ": not a stage catalogue");
    return *catalogue;
}

std::string StageRange(int count) {
    return count == 1 ? "only stage 1" : "stages 1 to " + std::to_string(count);
}

}  // namespace

// Counts empty rows too, which SelectStage refuses to open.
int StagePlay::StageCount(Engine::Runtime& runtime) { return static_cast<int>(LoadCatalogue(runtime).Order.size()); }

// Null stands for three cases: a number out of range, a row without a layout, and a layout without
// a solution.
const Solution* StagePlay::SolutionOf(Engine::Runtime& runtime, int stage) {
    const Data::DataStage& catalogue = LoadCatalogue(runtime);
    if (stage < 1 || stage > static_cast<int>(catalogue.Order.size())) return nullptr;
    const Engine::SceneObject* layout = catalogue.Order[static_cast<std::size_t>(stage - 1)].Template.Get();
    return layout ? layout->GetComponent<Solution>() : nullptr;
}

// Both tests come before the first write, so a throw leaves `game` as it was. For stage 4 the rows
// 0 to 2 are marked clear, apart from empty ones. PlayingStageNo takes the number stored in the
// row, StageDisplayNo its position in the list.
void StagePlay::SelectStage(App::Manager::GameData& game, const Data::DataStage& catalogue, int stage) {
    const int count = static_cast<int>(catalogue.Order.size());
    if (stage < 1 || stage > count)
        throw std::out_of_range("no stage " + std::to_string(stage) + " in the first pass (the catalogue has " +
                                StageRange(count) + ")");
    const int stageNo = catalogue.Order[static_cast<std::size_t>(stage - 1)].StageNo;
    if (stageNo == 0) throw std::runtime_error("stage " + std::to_string(stage) + " is an empty row of the catalogue");
    // The stages before it cleared in round 1, as a player who got here in order left them.
    for (int i = 0; i + 1 < stage; ++i)
        if (const int no = catalogue.Order[static_cast<std::size_t>(i)].StageNo; no != 0) {
            App::Manager::StageData& record = game.GetStageData(GameMode::Normal, no);
            record.IsClear = true;
            record.Round = 1;
        }
    game.Round = 1;
    game.PlayingMode = GameMode::Normal;
    game.PlayingStageNo = stageNo;
    game.StageDisplayNo = stage;
}

StrokePlayer& StagePlay::OpenAt(Engine::Runtime& runtime, int stage) {
    const Data::DataStage& catalogue = LoadCatalogue(runtime);
    // A trial on a throwaway record, so a bad stage number throws here, to the caller, and not
    // later from inside the callback.
    App::Manager::GameData probe;
    SelectStage(probe, catalogue, stage);  // throws for a stage outside the first pass
    StrokePlayer& player = StrokePlayer::Of(runtime);
    const Data::DataStage* list = &catalogue;
    // Holds a pointer to the catalogue, which has to stay loaded until the callback has run.
    // Without a save manager nothing is selected.
    player.SetOpening([list, stage] {
        if (auto* save = App::Manager::SaveManager::Instance()) SelectStage(save->Game(), *list, stage);
    });
    return player;
}

StrokePlayer& StagePlay::Install(Engine::Runtime& runtime, int stage, std::vector<Stroke> strokes) {
    StrokePlayer& player = OpenAt(runtime, stage);
    player.SetStrokes(std::move(strokes));
    // The three values that outlive a scene load, as at program start but for the title panel.
    GameController::SetTransition(GameController::TransitionType::None);
    App::Scene::Stage::SetIsRetry(false);
    App::Manager::UIManager::SetIsAds(false);
    return player;
}

// Works on its own copy. All strokes move by the same number of frames, so the gaps between them
// stay: 50 and 80 shifted by -30 become 20 and 50. Nothing is clamped, so limiting a negative
// shift is up to the caller, as StageLoop does.
std::vector<StagePlay::Stroke> StagePlay::Shifted(std::vector<Stroke> strokes, int frames, Engine::Vector2 offset) {
    for (Stroke& s : strokes) {
        s.Frame += frames;
        for (Engine::Vector2& p : s.Points) p += offset;
    }
    return strokes;
}

// Plays stage 1 without strokes just to learn in which frame play begins. The loop ends on either
// the start of play or 600 steps, so the test after it tells the two apart.
long StagePlay::PlayStartFrame(const std::string& contentRoot) {
    Engine::Testing::HarnessOptions ho;
    ho.contentRoot = contentRoot;
    Engine::Testing::Harness harness(ho);
    harness.LoadScene(0);
    StrokePlayer& player = Install(harness.GetRuntime(), 1, {});
    for (int i = 0; i < 600 && player.PlayFrame() < 0; ++i) harness.Step();
    if (player.PlayFrame() < 0) throw std::runtime_error("the stage never reached Play in 600 frames");
    return player.PlayFrame();
}

StagePlay::Result StagePlay::Run(const Options& options) {
    Engine::Testing::HarnessOptions ho;
    ho.contentRoot = options.ContentRoot;
    ho.dataDir = options.DataDir;
    ho.traceFile = options.TraceFile;
    ho.seed = options.Seed;
    Engine::Testing::Harness harness(ho);
    Engine::Runtime& runtime = harness.GetRuntime();
    runtime.GetSettings().Set("log", "debug", options.Log);

    Result result;
    std::vector<Stroke> strokes = options.Strokes;
    if (options.UseSolution) {
        const Solution* solution = SolutionOf(runtime, options.Stage);
        if (!solution) throw std::runtime_error("stage " + std::to_string(options.Stage) + " has no Develop.Solution on its layout");
        strokes = solution->Strokes();
    }
    // Keeps the strokes as they are played, after shift and offset, so the result shows what was
    // drawn and not what was asked for.
    result.Played = Shifted(std::move(strokes), options.FrameShift, options.Offset);
    StrokePlayer& player = Install(runtime, options.Stage, result.Played);
    harness.LoadScene(0);

    // Boot takes a few frames; a stage that never reaches play has gone wrong long before this.
    const long bootLimit = runtime.FrameCount() + 600;
    while (true) {
        harness.Step();
        // The outcome is tested before the limits, so one reached in the very last frame still
        // counts. The boot limit applies only while play has not begun.
        if (player.FirstOutcome() != StrokePlayer::Outcome::Playing) break;
        if (player.PlayFrame() >= 0 && player.FramesInPlay() >= options.Frames) break;
        if (player.PlayFrame() < 0 && runtime.FrameCount() > bootLimit)
            throw std::runtime_error("stage " + std::to_string(options.Stage) + " never reached Play in 600 frames");
    }
    result.Outcome = player.FirstOutcome();
    // Without an outcome this is the number of frames played. Both values are read before the
    // shutdown because the player belongs to the runtime.
    result.Frame = result.Outcome == StrokePlayer::Outcome::Playing ? player.FramesInPlay() : player.OutcomeFrame();
    runtime.Shutdown();
    return result;
}

}  // namespace Tessera::Develop
