/*
 * Listens for the Complete status and counts the saved interstitial counter down by one each time,
 * starting a new round from the configured interval once it reaches zero.
 */
#include "game/App/Presenter/AdInterstitial.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/React/Observable.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Data/DataSystem.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER(AdInterstitial, _DataSystem);
TESSERA_CONTENT_NAME(AdInterstitial, "App.Presenter.AdInterstitial");

void AdInterstitial::Start() {
    Manager::GameController* gc = Manager::GameController::Instance();
    if (!gc) return;
    gc->OnStatusObservable()
        .Where([](Manager::GameStatus s) { return s == Manager::GameStatus::Complete; })
        .Subscribe([self = Engine::Ref<AdInterstitial>(this)](Manager::GameStatus) {
            Manager::SaveManager* save = Manager::SaveManager::Instance();
            if (!self || !save || !self->_DataSystem) return;
            int& count = save->Game().Ad().InterstitialCount;
            // `count` refers to the field in the save data itself. With an interval of 3,
            // completions take it to 2, then 1, then 0; the third puts it back to 3 and is the one
            // that calls Save().
            count -= 1;
            if (count > 0) return;
            count = self->_DataSystem->AdInterstitialInterval;
            save->Save();
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Presenter
