/*
 * A state machine that plays the game from a callback the stroke player makes each frame. Frame
 * watches the game controller: a new one starts a new attempt (BeginLoad), its layout gives the
 * strokes (Learn), and its status then decides whether to tap a panel, play or record an outcome.
 * A run ends by setting done_, with an error text if it failed. Run keeps one StageLoop across
 * sessions while runtime and harness are replaced, so losses and retries carry over, and Attach
 * has to be called for each new runtime.
 */
#include "game/Develop/StageLoop.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Trace.h"
#include "engine/Input/Pointer.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SaveManager.h"
#include "game/App/Manager/UIManager.h"
#include "game/App/Scene/Stage.h"
#include "game/Core/UI/UIBase.h"
#include "game/Develop/StagePlay.h"

namespace Tessera::Develop {

using App::Manager::GameController;
using App::Manager::GameMode;
using App::Manager::GameStatus;

namespace {

// A player reads a panel before tapping it, and taps again when a tap did nothing.
constexpr long ReadFrames = 30, RetapFrames = 60;
constexpr int MaxTaps = 5;
// The HUD's retry button is tapped this long into a play that is to be retried.
constexpr long RetryFrame = 30;
// Leaving the game this long after a win lets the save that follows it reach the disk.
constexpr long LeaveFrames = 30;
// Frames a load may take to reach a status that waits for the player.
constexpr long OpenFrames = 600;

// Null while the runtime, the scene or the object is not there. Learn and Panel take that as a
// reason to wait, Tap as an error.
Engine::SceneObject* StageFind(const std::string& path) {
    Engine::Runtime* rt = Engine::Runtime::Current();
    Engine::Scene* scene = rt ? rt->Scenes().GetSceneByName("Stage") : nullptr;
    return scene ? scene->Find(path) : nullptr;
}

}  // namespace

// Stuck shares the text "Playing", as the stage itself reached no outcome.
const char* StageLoop::ToString(End end) {
    switch (end) {
    case End::Complete: return "Complete";
    case End::GameOver: return "GameOver";
    case End::Retried: return "Retried";
    case End::Stuck: break;
    }
    return "Playing";
}

StageLoop::StageLoop(Options options, std::function<void(const Play&)> onPlay)
    : options_(std::move(options)), onPlay_(std::move(onPlay)) {}

// Replaces only what belongs to the runtime or session; results, losses and the retries already
// made stay. Clearing current_ makes the first controller of the new session count as a new load.
void StageLoop::Attach(Engine::Runtime& runtime, int session) {
    runtime_ = &runtime;
    player_ = &StrokePlayer::Of(runtime);
    session_ = session;
    restartDue_ = false;
    current_ = nullptr;
    // The callback holds `this`, so the loop must outlive the frames of the runtime. Run declares
    // it ahead of the harness for that.
    player_->SetEachFrame([this](long frame) { Frame(frame); });
    Engine::Trace::Event("play.session", {{"session", session}});
}

void StageLoop::Frame(long frame) {
    if (done_ || restartDue_) return;
    GameController* gc = GameController::Instance();
    if (!gc) {
        // The time limit holds only until the first stage of a session has opened. A missing
        // controller between two loads is simply waited out.
        if (!current_.IsAssigned() && frame > OpenFrames) {
            result_.Error = "the stage scene did not open in " + std::to_string(OpenFrames) + " frames";
            done_ = true;
        }
        return;
    }
    if (!(current_ == gc)) BeginLoad(*gc);
    if (!known_) Learn(*gc);
    if (done_) return;
    const GameStatus status = gc->Status();
    // Taken once a load, at the first status other than Init. The change is dated to the frame
    // before the one that sees it, as in Finish.
    if (play_.Opening == GameStatus::Init && status != GameStatus::Init) {
        play_.Opening = status;
        openFrame_ = frame - 1;
    }

    switch (status) {
    case GameStatus::Top:
    case GameStatus::Startup: Panel(status, frame); break;
    case GameStatus::Play: InPlay(frame); break;
    case GameStatus::Complete: Finish(End::Complete, frame); break;
    case GameStatus::GameOver: Finish(End::GameOver, frame); break;
    default: break;
    }
    if (status == GameStatus::Init && frame - loadFrame_ > OpenFrames) {
        result_.Error = "stage shown as " + std::to_string(play_.DisplayNo) + " stayed at Init";
        done_ = true;
    }

    // The first win after which the save counts as a returning player's is a good moment to leave.
    if (ended_ && play_.Outcome == End::Complete && options_.Restart && !restarted_ && !done_ &&
        frame - endedAt_ >= LeaveFrames)
        if (auto* save = App::Manager::SaveManager::Instance(); save && save->Game().Stages.size() >= 2) {
            // restarted_ stays set, so this happens once a run, while restartDue_ is cleared by
            // Attach. Until then Frame does nothing, so a caller that does not start a new session
            // has to turn Options.Restart off.
            restarted_ = restartDue_ = true;
        }
}

// Finish has to come before the resets because it records play_ as it stands. A load that already
// ended, by a win, a loss or getting stuck, is not recorded a second time.
void StageLoop::BeginLoad(GameController& gc) {
    // A load that ends a play without an outcome follows a tap on the retry button.
    if (known_ && !ended_) Finish(End::Retried, runtime_->FrameCount());
    current_ = &gc;
    loadFrame_ = runtime_->FrameCount();
    play_ = {};
    play_.Session = session_;
    known_ = ended_ = false;
    steadySince_ = lastTap_ = -1;
    taps_ = 0;
    player_->NextPlay({});
    strokes_.clear();
}

// Called again each frame until the layout is in the scene; known_ stays false up to then. A
// solution is needed here for bonus stages too, though the content check does not ask for one
// there.
void StageLoop::Learn(GameController& gc) {
    Engine::SceneObject* root = StageFind("Stage");
    const auto* driver = root ? root->GetComponent<App::Scene::Stage>() : nullptr;
    if (!driver || !driver->LayoutInstance()) return;
    play_.DisplayNo = gc.StageDisplayNo();
    play_.StageNo = gc.StageNo();
    play_.Mode = gc.Mode();
    play_.Retry = driver->OpenedAsRetry();
    // Set before the early return below, so an attempt meant for the retry button also counts as a
    // known play and is recorded as Retried.
    known_ = true;
    if (play_.Mode == GameMode::Normal && options_.RetryAt.count(play_.DisplayNo) && !retried_.count(play_.DisplayNo))
        return;  // this attempt taps the retry button instead
    const auto* solution = driver->LayoutInstance()->GetComponent<Solution>();
    if (!solution) {
        result_.Error = "stage " + std::to_string(play_.StageNo) + " (shown as " + std::to_string(play_.DisplayNo) +
                        ") has no Develop.Solution on its layout";
        done_ = true;
        return;
    }
    strokes_ = solution->Strokes();
    timedFromPlay_ = solution->TimedFromPlay();
}

// Taps only once the panel has stood still for ReadFrames, and starts counting again whenever it
// is hidden or in transition. A panel steady from frame 100 is tapped at 130, 190, 250, 310 and
// 370; if it is still there at 430, the run gives up.
void StageLoop::Panel(GameStatus status, long frame) {
    const std::string panel = status == GameStatus::Top ? "Top" : "Result";
    Engine::SceneObject* object = StageFind("Stage/Canvas/" + panel);
    const auto* ui = object ? object->GetComponent<Core::UI::UIBase>() : nullptr;
    if (!ui || !ui->IsShow() || Core::UI::UIBase::IsTransition()) {
        steadySince_ = -1;
        return;
    }
    if (steadySince_ < 0) steadySince_ = frame;
    if (frame - steadySince_ < ReadFrames || (lastTap_ >= 0 && frame - lastTap_ < RetapFrames)) return;
    if (taps_ == MaxTaps) {
        result_.Error = "the start button of the " + panel + " panel did nothing after " + std::to_string(MaxTaps) + " taps";
        done_ = true;
        return;
    }
    Tap("Stage/Canvas/" + panel + "/Root/Card/ButtonStart", frame);
}

void StageLoop::InPlay(long frame) {
    if (!known_) return;
    if (player_->PlayFrame() < 0 && !strokes_.empty()) {
        // The stage has been moving behind the panel since it opened: a solution timed from a stage that
        // opened straight into play comes that much sooner, but never before the first frame of play.
        const long waited = timedFromPlay_ ? 0 : frame - 1 - openFrame_;
        // With a first stroke at 50, a stage opened at frame 100 and play seen at 131, waited is
        // 30 and the stroke moves to 20. After a wait of 200 it moves by 49, to frame 1. A first
        // stroke at 0 gives -1 here, which the max below turns into no shift.
        const long sooner = std::min<long>(waited, strokes_.front().Frame - 1);
        player_->SetStrokes(StagePlay::Shifted(std::move(strokes_), static_cast<int>(-std::max(0L, sooner)), {0, 0}));
        strokes_.clear();
    }
    const long inPlay = player_->FramesInPlay();
    if (play_.Mode == GameMode::Normal && options_.RetryAt.count(play_.DisplayNo) && !retried_.count(play_.DisplayNo) &&
        inPlay == RetryFrame) {
        // Noted before the tap, so the next attempt at this stage gets its solution from Learn.
        // The outcome is left open until the reload, where BeginLoad records it.
        retried_.insert(play_.DisplayNo);
        Tap("Stage/Canvas/Hud/ButtonRetry", frame);
    }
    // Stuck with no way to win, a player taps retry.
    if (inPlay >= options_.Frames && !ended_) {
        // Recorded before the tap, so the reload is not also counted as Retried and this block
        // runs once a play. If it used up the last attempt, no tap follows.
        Finish(End::Stuck, frame);
        if (!done_) Tap("Stage/Canvas/Hud/ButtonRetry", frame);
    }
}

// The status stays the same for many frames after an outcome, so only the first call counts.
void StageLoop::Finish(End end, long frame) {
    if (ended_) return;
    ended_ = true;
    endedAt_ = frame;
    play_.Outcome = end;
    play_.Interstitial = end == End::Complete && App::Manager::UIManager::IsAds();
    // With play from frame 200 and the outcome seen at 501, this is 300. It is 0 if the player had
    // not noted a start of play.
    play_.Frame = player_->PlayFrame() >= 0 ? frame - 1 - player_->PlayFrame() : 0;
    result_.Plays.push_back(play_);
    if (onPlay_) onPlay_(play_);
    if (end == End::Complete && play_.Mode == GameMode::Normal && play_.DisplayNo >= options_.Last) done_ = true;
    // Losses add up by displayed number across sessions; a retry on purpose is not one. With three
    // attempts the third loss ends the run.
    if ((end == End::GameOver || end == End::Stuck) && ++losses_[play_.DisplayNo] >= options_.Attempts) {
        result_.Error = "stage shown as " + std::to_string(play_.DisplayNo) + " was not won in " +
                        std::to_string(options_.Attempts) + " attempts (lost, or no outcome in " +
                        std::to_string(options_.Frames) + " frames of play)";
        done_ = true;
    }
}

void StageLoop::Tap(const std::string& path, long frame) {
    Engine::SceneObject* object = StageFind(path);
    const auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
    const auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (!button || !rect) {
        result_.Error = "no button at " + path;
        done_ = true;
        return;
    }
    const Engine::Vector2 centre = rect->ScreenRect().Center();
    // Press and release fall in two successive frames, both at the centre of the button on screen.
    runtime_->Input().Queue({frame, Engine::Pointer::EventType::Press, centre});
    runtime_->Input().Queue({frame + 1, Engine::Pointer::EventType::Release, centre});
    lastTap_ = frame;
    ++taps_;
}

StageLoop::Result StageLoop::Run(const Options& options, const std::function<void(const Play&)>& onPlay) {
    if (options.DataDir.empty()) throw std::invalid_argument("a run of stages needs a data folder its sessions share");
    if (options.First < 1 || options.Last < options.First)
        throw std::invalid_argument("stages " + std::to_string(options.First) + " to " + std::to_string(options.Last) +
                                    ": not a range");
    StageLoop loop(options, onPlay);
    for (int session = 1;; ++session) {
        Engine::Testing::HarnessOptions ho;
        ho.contentRoot = options.ContentRoot;
        ho.dataDir = options.DataDir;
        ho.traceFile = options.TraceFile;
        ho.traceAppend = session > 1;
        ho.seed = options.Seed;
        Engine::Testing::Harness harness(ho);
        Engine::Runtime& runtime = harness.GetRuntime();
        runtime.GetSettings().Set("log", "debug", options.Log);
        // The values that outlive a scene load, as a program that has just started holds them.
        GameController::SetTransition(GameController::TransitionType::Top);
        App::Scene::Stage::SetIsRetry(false);
        App::Manager::UIManager::SetIsAds(false);
        loop.Attach(runtime, session);
        // Only the first session picks its stage. Later ones go on from the save in the shared
        // data folder, as a returning player would.
        if (session == 1) StagePlay::OpenAt(runtime, options.First);
        harness.LoadScene(0);
        while (!loop.Done() && !loop.RestartDue()) harness.Step();
        runtime.Shutdown();
        if (loop.Done()) break;
    }
    return loop.Outcome();
}

}  // namespace Tessera::Develop
