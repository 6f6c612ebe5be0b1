/*
 * Drives the status of a stage: Start subscribes to the status stream, the Init handler turns the
 * static transition into the first real status, and SetStatus passes each change on to the stream
 * and the trace.
 */
#include "game/App/Manager/GameController.h"

#include <string>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Trace.h"
#include "game/App/Manager/SaveManager.h"

namespace Tessera::App::Manager {

TESSERA_REGISTER(GameController);
TESSERA_CONTENT_NAME(GameController, "App.Manager.GameController");

void GameController::Start() {
    auto status = OnStatusObservable();
    // The handler checks its Ref before calling in, so it does nothing once the controller is
    // gone.
    status.Where([](GameStatus s) { return s == GameStatus::Init; })
        .Subscribe([this, self = Engine::Ref<GameController>(this)](GameStatus) {
            if (self) OnInit();
        })
        .AddTo(Object());
    for (GameStatus s : {GameStatus::Top, GameStatus::Startup, GameStatus::Play, GameStatus::GameOver, GameStatus::Complete})
        status.Where([s](GameStatus v) { return v == s; })
            .Subscribe([](GameStatus v) { Engine::Log::Debug(std::string("GameStatus ") + ToString(v)); })
            .AddTo(Object());
}

void GameController::OnInit() {
    Engine::Log::Debug("GameStatus Init");
    switch (transition_) {
    case TransitionType::None:
        SetStatus(GameStatus::Play);
        break;
    case TransitionType::Top: {
        // A player with almost no history goes straight into play; a returning player sees the title.
        SaveManager* save = SaveManager::Instance();
        // Without a save manager this counts as no history. One record still means Play, two or
        // more mean Top.
        const std::size_t records = save ? save->Game().Stages.size() : 0;
        SetStatus(records < 2 ? GameStatus::Play : GameStatus::Top);
        break;
    }
    case TransitionType::Startup:
        SetStatus(GameStatus::Startup);
        break;
    }
    // Used up here, so a later Init without a new SetTransition goes straight to Play.
    transition_ = TransitionType::None;
}

void GameController::SetStatus(GameStatus status) {
    // Setting the current status again is dropped before both the trace and the stream.
    if (statusStream_.Value() == status) return;
    Engine::Trace::Event("status", {{"status", ToString(status)}});
    statusStream_.SetValue(status);
}

bool GameController::IsPlaying() {
    GameController* gc = Instance();
    return gc && gc->IsPlayable();
}

}  // namespace Tessera::App::Manager
