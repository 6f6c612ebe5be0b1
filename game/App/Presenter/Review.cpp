/*
 * Looks up the current display number in the data asset's review list at start and passes the
 * result to the UI manager. When the stage completes, it reads the flag back from there and writes
 * a debug line.
 */
#include "game/App/Presenter/Review.h"

#include <algorithm>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Log.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/UIManager.h"
#include "game/Data/DataSystem.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER(Review, _DataSystem);
TESSERA_CONTENT_NAME(Review, "App.Presenter.Review");

void Review::Start() {
    auto* gc = Manager::GameController::Instance();
    auto* ui = Manager::UIManager::Instance();
    if (!gc || !ui || !_DataSystem) return;
    const auto& review = _DataSystem->ReviewStageNo;
    // Set for both outcomes, so an older value is replaced: with 5 and 12 in the list, stage 12
    // sets true and stage 13 sets false.
    ui->SetIsShowReview(std::find(review.begin(), review.end(), gc->StageDisplayNo()) != review.end());
    // No review prompt is shown: the flag only keeps the stage out of the interstitial count.
    gc->OnStatusObservable()
        .Where([](Manager::GameStatus s) { return s == Manager::GameStatus::Complete; })
        .Subscribe([](Manager::GameStatus) {
            auto* manager = Manager::UIManager::Instance();
            if (manager && manager->IsShowReview()) Engine::Log::Debug("Open Review");
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Presenter
