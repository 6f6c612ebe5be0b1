/*
 * Opens and closes the title panel as the game status changes, and turns presses on its buttons
 * into the Play status or a change to the "Skin" scene. The start button does not close the panel
 * itself: it sets Play on the controller, and the status subscription closes the panel in
 * response. Presses are ignored until OnOpen has fired.
 */
#include "game/App/Presenter/Top.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SceneManager.h"
#include "game/App/Manager/SoundManager.h"
#include "game/App/Presenter/AnimationUtil.h"
#include "game/Utility/ClickInterval.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER_DERIVED(Top, Core::UI::UIBase, _BtnStart, _BtnSkin);
TESSERA_CONTENT_NAME(Top, "App.Presenter.Top");

using Manager::GameStatus;

void Top::Start() {
    // The handlers capture this reference and test it before use, since one may run when the panel
    // is already gone.
    Engine::Ref<Top> me = this;
    // Set when the fade starts, so a press during the fade-in counts.
    OnOpen().Subscribe([me](OpenCloseType) {
        if (me) me->opened_ = true;
    }).AddTo(Object());

    Manager::GameController* gc = Manager::GameController::Instance();
    if (gc) {
        gc->OnStatusObservable()
            .Where([](GameStatus s) { return s == GameStatus::Top; })
            .Subscribe([me](GameStatus) {
                if (me) me->Open();
            })
            .AddTo(Object());
        gc->OnStatusObservable()
            .Where([](GameStatus s) { return s == GameStatus::Play; })
            .Subscribe([me](GameStatus) {
                if (me) me->Close();
            })
            .AddTo(Object());
    }

    // Start reacts to the press, skin to the completed click. The throttle sits before the opened_
    // test, so a press made too early still uses up the interval.
    if (_BtnStart)
        _BtnStart->OnPointerDownAsObservable()
            .ThrottleFirst(Utility::ClickInterval)
            .DelayFrame(1)
            .Subscribe([me](Engine::Unit) {
                if (!me || !me->opened_) return;
                if (auto* sound = Manager::SoundManager::Instance()) sound->PlaySe(Manager::SoundManager::Se::Decide);
                if (auto* controller = Manager::GameController::Instance()) controller->SetStatus(GameStatus::Play);
            })
            .AddTo(Object());
    if (_BtnSkin)
        _BtnSkin->OnClickAsObservable()
            .ThrottleFirst(Utility::ClickInterval)
            .Subscribe([me](Engine::Unit) {
                if (!me || !me->opened_) return;
                if (auto* sound = Manager::SoundManager::Instance()) sound->PlaySe(Manager::SoundManager::Se::Decide);
                if (auto* scenes = Manager::SceneManager::Instance()) scenes->Change("Skin", false);
            })
            .AddTo(Object());
}

void Top::OpenAnim(std::function<void()> callback) {
    // Only the base gets the callback, so the pop runs beside the base animation and has no say in
    // when the callback is called.
    UIBase::OpenAnim(std::move(callback));
    AnimationUtil::Pop(Content(), AnimSec());
}

}  // namespace Tessera::App::Presenter
