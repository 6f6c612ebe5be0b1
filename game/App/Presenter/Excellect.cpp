/*
 * Opens the panel on the Complete status and closes it through a delayed copy of the same filtered
 * stream, so each opening brings its own closing.
 */
#include "game/App/Presenter/Excellect.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Presenter/AnimationUtil.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER_DERIVED(Excellect, Core::UI::UIBase);
TESSERA_CONTENT_NAME(Excellect, "App.Presenter.Excellect");

using Manager::GameStatus;

void Excellect::Start() {
    Manager::GameController* gc = Manager::GameController::Instance();
    if (!gc) return;
    Engine::Ref<Excellect> me = this;
    auto complete = gc->OnStatusObservable().Where([](GameStatus s) { return s == GameStatus::Complete; });
    complete.Subscribe([me](GameStatus) {
        if (me) me->Open();
    }).AddTo(Object());
    // The delay counts from the completion, not from the end of the opening animation, so that
    // animation takes its time out of ShowSec.
    complete.Delay(ShowSec).Subscribe([me](GameStatus) {
        if (me) me->Close();
    }).AddTo(Object());
}

void Excellect::OpenAnim(std::function<void()> callback) {
    // The base receives the callback and runs the normal opening; the pop only adds a scale effect
    // beside it.
    UIBase::OpenAnim(std::move(callback));
    AnimationUtil::Pop(Content(), AnimSec());
}

}  // namespace Tessera::App::Presenter
