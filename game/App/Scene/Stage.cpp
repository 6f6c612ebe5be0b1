/*
 * Runs one stage from load to reload. Start repairs and opens the saved progress, publishes the
 * stage to the game controller, and then subscribes to status changes and action requests.
 * Requests enter through _Action, pass one throttle and come out on accepted_, where Reload and
 * Next both reload the scene. The static _IsRetry carries the retry mark across that reload, while
 * isRetry_ holds it for the current load.
 */
#include "game/App/Scene/Stage.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Trace.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SaveManager.h"
#include "game/App/Manager/SceneManager.h"
#include "game/App/Manager/StageAnalytics.h"
#include "game/App/Manager/StageData.h"
#include "game/App/Manager/UIManager.h"
#include "game/Ad/InterstitialPacing.h"
#include "game/Core/FadeManager.h"
#include "game/Data/DataAvatar.h"
#include "game/Data/DataStage.h"
#include "game/Data/DataSystem.h"
#include "game/Utility/ClickInterval.h"

namespace Tessera::App::Scene {

TESSERA_REGISTER_DERIVED(Stage, Base, _DataStage, _DataSystem, _DataAvatar);
TESSERA_CONTENT_NAME(Stage, "App.Scene.Stage");

using Manager::GameController;
using Manager::GameMode;
using Manager::GameStatus;

Stage::Stage() = default;
Stage::~Stage() = default;

void Stage::Start() {
    Engine::SceneObject* self = Object();
    Engine::Ref<Stage> me = this;
    GameController* gc = GameController::Instance();
    Manager::SaveManager* save = Manager::SaveManager::Instance();
    // Leaves before anything is subscribed, so a scene with missing pieces reacts to no status and
    // no request.
    if (!gc || !save || !_DataStage || !_DataSystem || !_DataAvatar) {
        Engine::Log::Error("the stage scene needs a game controller, a save manager and its three data assets");
        return;
    }

    // Open the stage the saved progress names.
    progression_ = std::make_unique<Manager::Progression>(*_DataStage, *_DataSystem, *_DataAvatar,
                                                          Engine::Runtime::Require().GetRandom());
    // The repair comes before opening so that the stage is chosen from the mended progress. The
    // file is written only when the repair returns true.
    if (progression_->RepairSavedStage(save->Game())) save->Save();
    stage_ = progression_->OpenStage(save->Game());
    // The stage label and the review check read the mode or display number from the controller,
    // not from this class.
    gc->SetMode(stage_.Mode);
    gc->SetStageNo(stage_.StageNo);
    gc->SetStageDisplayNo(stage_.StageDisplayNo);
    if (Engine::SceneObject* layout = progression_->Layout(stage_)) layout_ = Engine::Instantiate(layout, self);
    Engine::Trace::Event("stage.open", {{"stageNo", stage_.StageNo},
                                        {"displayNo", stage_.StageDisplayNo},
                                        {"mode", stage_.Mode == GameMode::Bonus ? "Bonus" : "Normal"},
                                        {"index", stage_.StageIndex}});

    // One filter for every reaction to an action: a request it drops must not reload, nor mark a retry.
    _Action.AsObservable()
        .ThrottleFirst(Utility::ClickInterval)
        .Subscribe([me](Action a) {
            if (me) me->accepted_.OnNext(a);
        })
        .AddTo(self);
    // Retry and next stage both reload this scene; the saved progress and the static flags tell them apart.
    accepted_.AsObservable()
        .Subscribe([](Action a) {
            // Back passes the throttle too but does not reload the scene.
            if (a != Action::Reload && a != Action::Next) return;
            if (auto* sm = Manager::SceneManager::Instance()) sm->Reload();
        })
        .AddTo(self);

    auto status = gc->OnStatusObservable();
    auto is = [](GameStatus s) { return [s](GameStatus v) { return v == s; }; };

    // The failed stage stays visible for a second before the fade. The retry then goes through
    // OnReload, so it meets the same throttle and retry marking as any other request; without a
    // fade manager it is requested directly.
    status.Where(is(GameStatus::GameOver)).Delay(1.0).Subscribe([me](GameStatus) {
        if (!me) return;
        if (auto* fade = Core::FadeManager::Instance())
            fade->BlackOut(1, [me] {
                if (me) me->OnReload();
            });
        else
            me->OnReload();
    }).AddTo(self);

    if (auto* fade = Core::FadeManager::Instance()) fade->BlackIn(0, nullptr);

    // Changes the progress in memory only; the handler delayed by a frame writes it. Bonus stages
    // take their own path and send no completion report.
    status.Where(is(GameStatus::Complete)).Subscribe([me](GameStatus) {
        auto* s = Manager::SaveManager::Instance();
        if (!me || !s) return;
        if (me->stage_.Mode == GameMode::Normal) {
            me->progression_->Advance(s->Game(), me->stage_);
            Manager::StageAnalytics::ReportLevelComplete(me->Record(*s).Analytics, me->stage_.StageDisplayNo);
        } else {
            me->progression_->FinishBonus(s->Game(), me->stage_);
        }
    }).AddTo(self);

    // Interstitial pacing; the deferred save below keeps the count.
    status.Where(is(GameStatus::Complete)).Subscribe([me](GameStatus) {
        auto* s = Manager::SaveManager::Instance();
        if (!me || !s || !me->_DataSystem) return;
        Ad::InterstitialPacing::OnStageComplete(me->stage_.StageDisplayNo, *me->_DataSystem, s->Game().Ad(),
                                                Manager::UIManager::Instance());
    }).AddTo(self);

    // Waiting one frame lets the progress, analytics and pacing changes of the other Complete
    // handlers go into a single save.
    status.Where(is(GameStatus::Complete)).DelayFrame(1).Subscribe([](GameStatus) {
        if (auto* s = Manager::SaveManager::Instance()) s->Save();
    }).AddTo(self);

    // The reward test is made at the moment of completion, not after the two seconds. While a
    // reward is showing, this chain does not move on by itself.
    status.Where(is(GameStatus::Complete))
        .Where([](GameStatus) {
            auto* ui = Manager::UIManager::Instance();
            return !(ui && ui->IsReward());
        })
        .Delay(2.0)
        .Subscribe([me](GameStatus) {
            if (!me) return;
            // Set before the request, because the request is what leads to the reload.
            GameController::SetTransition(GameController::TransitionType::Startup);
            me->OnNext();
        })
        .AddTo(self);

    // A retry skips the round check. This must read the static flag before it is cleared further
    // down.
    if (stage_.Mode == GameMode::Normal && !_IsRetry) progression_->CheckRound(save->Game(), stage_);
    isRetry_ = _IsRetry;

    status.Where(is(GameStatus::Play)).Subscribe([me](GameStatus) {
        auto* s = Manager::SaveManager::Instance();
        if (!me || !s) return;
        // Uses the copy in isRetry_, since the static flag is already cleared when play begins.
        // The save is written only when the report returns true.
        if (Manager::StageAnalytics::ReportLevelStart(me->Record(*s).Analytics, me->stage_.StageDisplayNo,
                                                      me->stage_.Mode, me->isRetry_, s->Game().AvatarSkin.BonusAvatarNo))
            s->Save();
    }).AddTo(self);

    // Cleared once copied, so the mark counts for a single load. A Reload in a normal stage sets
    // it, the next Start copies true and clears it, and a following Next opens as no retry.
    _IsRetry = false;

    // A failure is reported per retry request, not per record.
    accepted_.AsObservable()
        .Where([me](Action a) { return me && a == Action::Reload && me->stage_.Mode == GameMode::Normal; })
        .Subscribe([me](Action) {
            _IsRetry = true;
            if (me) Manager::StageAnalytics::ReportRetry(me->stage_.StageDisplayNo, me->stage_.Mode);
        })
        .AddTo(self);
}

// Keyed by mode and StageNo, not by the display number. It returns a reference, so what the
// analytics calls change lands in the save's own record.
Manager::StageData& Stage::Record(Manager::SaveManager& save) const {
    return save.GetStageData(stage_.Mode, stage_.StageNo);
}

}  // namespace Tessera::App::Scene
