// The hub of one stage: the stage numbers, the mode and the game status, moved on at its first frame by
// a static transition that survives scene reloads.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/React/Observable.h"
#include "engine/React/ReactiveValue.h"
#include "game/App/Manager/GameMode.h"
#include "game/App/Manager/GameStatus.h"
#include "game/Core/Singleton.h"

namespace Tessera::App::Manager {

class GameController : public Core::Singleton<GameController> {
    TESSERA_TYPE(GameController);

public:
    enum class TransitionType { None = 0, Top = 1, Startup = 2 };

    void Start() override;

    int StageNo() const { return stageNo_; }
    void SetStageNo(int v) { stageNo_ = v; }
    int StageDisplayNo() const { return stageDisplayNo_; }
    void SetStageDisplayNo(int v) { stageDisplayNo_ = v; }
    GameMode Mode() const { return mode_; }
    void SetMode(GameMode v) { mode_ = v; }

    const Engine::ReactiveValue<GameStatus>& _StatusStream() const { return statusStream_; }
    GameStatus Status() const { return statusStream_.Value(); }
    void SetStatus(GameStatus status);
    Engine::Observable<GameStatus> OnStatusObservable() const { return statusStream_.AsObservable(); }
    bool IsPlayable() const { return Status() == GameStatus::Play; }

    // Why the stage scene was (re)loaded; `Top` when the program starts, consumed by the next first frame.
    static TransitionType Transition() { return transition_; }
    static void SetTransition(TransitionType t) { transition_ = t; }

    // The running controller's status is `Play` (false without a controller).
    static bool IsPlaying();

private:
    void OnInit();

    int stageNo_ = 0;
    int stageDisplayNo_ = 0;
    GameMode mode_ = GameMode::Normal;
    Engine::ReactiveValue<GameStatus> statusStream_{GameStatus::Init};
    static inline TransitionType transition_ = TransitionType::Top;
};

}  // namespace Tessera::App::Manager
