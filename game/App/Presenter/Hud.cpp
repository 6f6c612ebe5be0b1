/*
 * Ties the HUD's look and input to the game status and passes one retry click to the stage driver.
 * Start() does all the wiring; the later work happens in callbacks bound to this object. On
 * completion the button is disabled and animated and the number fades, and a delayed step then
 * hides the whole group.
 */
#include "game/App/Presenter/Hud.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/IStageAction.h"
#include "game/App/Manager/SoundManager.h"
#include "game/App/Presenter/AnimationUtil.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER(Hud, _BtnRetry, _StageNumber);
TESSERA_CONTENT_NAME(Hud, "App.Presenter.Hud");

using Manager::GameStatus;

void Hud::Start() {
    Manager::GameController* gc = Manager::GameController::Instance();
    if (!gc) return;
    Engine::SceneObject* self = Object();
    Engine::Ref<Engine::CanvasGroup> group = GetComponent<Engine::CanvasGroup>();
    // Local references are captured by the callbacks, which test them on each event and so need no
    // Hud.
    Engine::Ref<Engine::Button> retry = _BtnRetry;
    Engine::Ref<Engine::CanvasGroup> number = _StageNumber;
    auto status = gc->OnStatusObservable();

    status.Subscribe([retry](GameStatus s) {
        if (retry) retry->Object()->SetActive(s != GameStatus::Top);
    }).AddTo(self);
    // Interaction is switched for the whole group, while the subscription above only shows or
    // hides the retry button.
    status.Subscribe([group](GameStatus s) {
        if (group) group->SetInteractable(s == GameStatus::Play);
    }).AddTo(self);

    auto complete = status.Where([](GameStatus s) { return s == GameStatus::Complete; });
    complete.Subscribe([retry, number](GameStatus) {
        if (retry) {
            retry->SetEnabled(false);
            AnimationUtil::ActionTrigger(retry->Object());
        }
        if (number) Engine::Tweens::Fade(*number, 0, StageNumberFadeSec);
    }).AddTo(self);
    // HideSec is longer than StageNumberFadeSec, so the number has finished its 0.2 s fade when
    // the group vanishes at 1 s.
    complete.Delay(HideSec).Subscribe([group](GameStatus) {
        if (group) group->SetAlpha(0);
    }).AddTo(self);

    if (retry)
        retry->OnClickAsObservable()
            .First()
            .Subscribe([hud = Engine::Ref<Hud>(this)](Engine::Unit) {
                if (!hud) return;
                if (auto* sound = Manager::SoundManager::Instance()) sound->PlaySe(Manager::SoundManager::Se::Decide);
                // The driver is found by its interface among this object and its parents, which
                // keeps the HUD independent of the concrete stage class.
                if (auto* driver = hud->GetComponentInParent<Manager::IStageAction>()) driver->OnReload();
            })
            .AddTo(self);
}

}  // namespace Tessera::App::Presenter
