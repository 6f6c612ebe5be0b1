/*
 * Drives the panel that opens on the Startup status and leads into play or to the skin scene.
 * Opening shows an interstitial if one is due, then starts the rain effect and shows the rectangle
 * ad. Either button fires `stop_`, which ends the rain; the start button also sets the Play status
 * and closes the panel. The rectangle follows the panel's visibility, both through open and close
 * and through the object being disabled and enabled.
 */
#include "game/App/Presenter/Result.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/ObjectStreams.h"
#include "engine/Core/SceneObject.h"
#include "engine/React/Streams.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/UI/Button.h"
#include "game/Ad/AdInterstitial.h"
#include "game/Ad/AdRectangle.h"
#include "game/App/Manager/EffectManager.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SceneManager.h"
#include "game/App/Manager/SoundManager.h"
#include "game/App/Manager/UIManager.h"
#include "game/App/Presenter/AnimationUtil.h"
#include "game/Core/Effect/EffectBase.h"
#include "game/Utility/ClickInterval.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER_DERIVED(Result, Core::UI::UIBase, _BtnStart, _BtnSkin);
TESSERA_CONTENT_NAME(Result, "App.Presenter.Result");

using Manager::GameController;
using Manager::GameStatus;

namespace {
void PlayDecide() {
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlaySe(Manager::SoundManager::Se::Decide);
}
}  // namespace

void Result::Start() {
    Engine::SceneObject* self = Object();
    Engine::Ref<Result> me = this;
    if (_BtnStart)
        _BtnStart->OnClickAsObservable()
            .ThrottleFirst(Utility::ClickInterval)
            .Subscribe([me](Engine::Unit) {
                if (!me) return;
                PlayDecide();
                // The rain is ended before the status changes, so it does not carry over into
                // play.
                me->stop_.OnNext({});
                if (GameController* controller = GameController::Instance()) controller->SetStatus(GameStatus::Play);
                me->Close();
            })
            .AddTo(self);

    OnOpen().Subscribe([me](OpenCloseType) {
        if (!me) return;
        // With an ad due, the rain waits for the ad's callback; otherwise it starts at once.
        if (Manager::UIManager::IsAds())
            Ad::AdInterstitial::Show([me] {
                if (me) me->StartRain();
            });
        else
            me->StartRain();
        // The flag is used up by this opening, so the next one shows an ad only if it has been set
        // again. This line does not depend on the ad's callback having run.
        Manager::UIManager::SetIsAds(false);
        GameController::SetTransition(GameController::TransitionType::None);
        Ad::AdRectangle::Show();
    }).AddTo(self);

    OnClose().Subscribe([](OpenCloseType) { Ad::AdRectangle::Hide(); }).AddTo(self);

    if (_BtnSkin)
        _BtnSkin->OnClickAsObservable()
            .ThrottleFirst(Utility::ClickInterval)
            .Subscribe([me](Engine::Unit) {
                if (!me) return;
                PlayDecide();
                // The panel is not closed on this path; the rain is stopped explicitly because it
                // is a separate effect object.
                me->stop_.OnNext({});
                if (auto* scenes = Manager::SceneManager::Instance()) scenes->Change("Skin", false);
            })
            .AddTo(self);

    // Last, although it is the first reaction: the status is often `Startup` already when the panel starts,
    // and its replay opens the panel at once, so what answers the opening must be listening by then.
    if (GameController* gc = GameController::Instance())
        gc->OnStatusObservable()
            .Where([](GameStatus s) { return s == GameStatus::Startup; })
            .Subscribe([me](GameStatus) {
                if (me) me->Open();
            })
            .AddTo(self);

    // The skin scene covers the stage by disabling it: the rectangle goes with the panel and comes back.
    Engine::OnDisableAsObservable(self)
        .Subscribe([me](Engine::Unit) {
            // The IsShow() test here and below keeps a closed panel from touching the rectangle
            // when its object is switched off and on.
            if (me && me->IsShow()) Ad::AdRectangle::Hide();
        })
        .AddTo(self);
    Engine::OnEnableAsObservable(self)
        .Subscribe([me](Engine::Unit) {
            if (me && me->IsShow()) Ad::AdRectangle::Show();
        })
        .AddTo(self);
}

// Starts the effect and arranges its two endings: an immediate one through `stop_` and a gentle
// one after RainSec.
void Result::StartRain() {
    // When called from the ad's callback, the panel may have been closed in the meantime, and then
    // no rain should start.
    if (!IsShow()) return;
    auto* effects = Manager::EffectManager::Instance();
    Engine::SceneObject* effect =
        effects ? effects->Activate(Manager::EffectType::Rain, {0, 0, 0}, Engine::Quaternion(0, 0, 0, 0), nullptr) : nullptr;
    if (!effect) return;
    Engine::Ref<Engine::SceneObject> rain = effect;
    Engine::Ref<Engine::ParticleSystem> particle = effect->GetComponentInChildren<Engine::ParticleSystem>();
    stop_.AsObservable()
        .Where([particle](Engine::Unit) { return particle && particle->Object()->ActiveInHierarchy(); })
        .Subscribe([rain](Engine::Unit) {
            if (!rain) return;
            if (auto* base = rain->GetComponent<Core::Effect::EffectBase>())
                if (auto finished = base->OnFinished()) finished();
            // Tested again because the finish callback just called may have done away with the
            // object.
            if (rain) rain->SetActive(false);
        })
        .AddTo(Object());
    // After RainSec only the emission stops, and the object stays active so that drops already
    // falling can finish. If `stop_` came first, the particle object is inactive and the timer
    // does nothing.
    Engine::Timer(RainSec)
        .Subscribe([particle](long) {
            if (particle && particle->Object()->ActiveInHierarchy()) particle->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
        })
        .AddTo(Object());
}

void Result::OpenAnim(std::function<void()> callback) {
    // The callback goes to the base opening, so the pop cannot hold up whatever waits for it.
    UIBase::OpenAnim(std::move(callback));
    AnimationUtil::Pop(Content(), AnimSec());
}

}  // namespace Tessera::App::Presenter
