/*
 * Runs a panel's life from request to close. Awake finds the content, subscribes to PopupSystem
 * and wires the buttons; a matching request stores its parameters and calls Open, and a button
 * press leads to Close, directly or through OnDecide or OnCancel. The stream reports PostOpen and
 * PostClose without waiting for the fade, while the parameters' open and close callbacks wait for
 * its end when there is a canvas group. All panels share fadesRunning_, so a fade in one blocks
 * the wired buttons of every panel.
 */
#include "game/Core/UI/UIBase.h"

#include <utility>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "game/Core/UI/PopupParam.h"
#include "game/Core/SoundSystem.h"
#include "game/Core/UI/PopupSystem.h"

namespace Tessera::Core::UI {

TESSERA_REGISTER(UIBase);
TESSERA_CONTENT_NAME(UIBase, "Core.UI.UIBase");

namespace {
// Own object first, then depth-first, inactive ones included.
Engine::SceneObject* FindDescendant(Engine::SceneObject* o, const std::string& name) {
    if (o->Name() == name) return o;
    for (std::size_t i = 0; i < o->ChildCount(); ++i)
        if (Engine::SceneObject* found = FindDescendant(o->Child(i), name)) return found;
    return nullptr;
}
}  // namespace

UIBase::UIBase() = default;
UIBase::~UIBase() = default;

// Cuts at the last dot: "Core.UI.UIBase" has it at index 7, so the result is "UIBase". A name
// without a dot is returned whole.
std::string UIBase::ClassName() const {
    const std::string full = Type() ? Type()->TypeName() : std::string("UIBase");
    const auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

int UIBase::SiblingIndex() const { return Object()->SiblingIndex(); }

void UIBase::Awake() {
    Engine::SceneObject* self = Object();
    const std::string name = ClassName();
    // The component may sit on the panel object itself or on one above it. If neither lookup
    // matches, _UI stays null and no button is wired.
    Engine::SceneObject* panel = self->Name() == name ? self : self->Find(name);
    if (panel) {
        _UI = panel->Find("Root");
        if (_UI) _CanvasGroup = _UI->GetComponent<Engine::CanvasGroup>();
        if (auto* scaler = panel->GetComponentInParent<Engine::CanvasScaler>()) _CanvasSize = scaler->ReferenceResolution();
    }

    Engine::Ref<UIBase> me = this;
    if (PopupSystem* popups = PopupSystem::Instance())
        popups->StreamPopup()
            .Where([me, name](const PopupSystem::Request& r) {
                // An inactive panel lets the request pass, and a destroyed one fails the first
                // test before it is touched.
                return me && r.first == name && me->Object()->ActiveInHierarchy();
            })
            .Subscribe([me](const PopupSystem::Request& r) {
                // Set before Open, because OpenAnim compares this opening with the one still
                // closing.
                me->_PopupParam = r.second;
                r.second->SetPanel(me.Get());
                me->Open();
            })
            .AddTo(self);

    WireButton("ButtonClose", &UIBase::Close);
    WireButton("ButtonDecide", &UIBase::OnDecide);
    WireButton("ButtonCancel", &UIBase::OnCancel);
}

void UIBase::WireButton(const char* name, void (UIBase::*action)()) {
    if (!_UI) return;
    Engine::SceneObject* found = FindDescendant(_UI.Get(), name);
    Engine::Button* button = found ? found->GetComponent<Engine::Button>() : nullptr;
    if (!button) return;
    Engine::Ref<UIBase> me = this;
    // Tested at each click: presses are dropped while this panel is closed or any panel fades, so
    // a second press cannot start another close during the fade.
    button->OnClickAsObservable()
        .Where([me](Engine::Unit) { return me && me->isShow_ && !IsTransition(); })
        .Subscribe([me, action](Engine::Unit) { (me.Get()->*action)(); })
        .AddTo(Object());
}

// Gives back only this panel's share: with fading_ 1 and fadesRunning_ 2 the count drops to 1, and
// the other panel's fade still blocks the buttons.
void UIBase::OnDestroy() {
    fadesRunning_ -= fading_;
    fading_ = 0;
}

void UIBase::BeginFade() {
    ++fading_;
    ++fadesRunning_;
}

void UIBase::EndFade() {
    if (fading_ == 0) return;
    --fading_;
    --fadesRunning_;
}

void UIBase::Open() {
    _StreamOpenClose.OnNext(OpenCloseType::PreOpen);
    isShow_ = true;
    if (_UI) _UI->SetActive(true);
    _IsIgnoreCloseSe = false;
    Engine::Ref<UIBase> me = this;
    OpenAnim([me] {
        if (me && me->_PopupParam) me->_PopupParam->CallOpen();
    });
    PlaySeOpen();
    _StreamOpenClose.OnNext(OpenCloseType::PostOpen);
}

void UIBase::StopFade() {
    if (!fade_.IsActive()) return;
    fade_.Kill(false);
    // The killed fade's completion does not run, so its count is given back here.
    EndFade();
}

void UIBase::OpenAnim(std::function<void()> callback) {
    if (!_CanvasGroup) {
        if (callback) callback();
        return;
    }
    // Opening again restarts the fade from the start. Opening while the close fade runs stops it, so it
    // cannot hide the content of the new opening nor release its parameters when it ends; the opening it
    // interrupted is closed now unless this is the same opening again.
    StopFade();
    // closingParam_ is emptied before the callback runs, so nothing the callback does can find it
    // there again. When the same parameters reopen, their close callback is kept for the next
    // close.
    if (auto closing = std::exchange(closingParam_, nullptr); closing && closing != _PopupParam) closing->CallClose();
    _CanvasGroup->SetAlpha(0);
    BeginFade();
    Engine::Ref<UIBase> me = this;
    fade_ = Engine::Tweens::Fade(*_CanvasGroup, 1, AnimSec()).OnComplete([me, callback] {
        if (callback) callback();
        if (me) me->EndFade();
    });
}

void UIBase::Close() {
    _StreamOpenClose.OnNext(OpenCloseType::PreClose);
    // Cleared before the fade, so PopupBg stops counting this panel while it is still fading out.
    isShow_ = false;
    Engine::Ref<UIBase> me = this;
    closingParam_ = _PopupParam;
    CloseAnim([me] {
        if (!me) return;
        if (me->_UI) me->_UI->SetActive(false);
        if (auto closing = std::exchange(me->closingParam_, nullptr)) closing->CallClose();
        me->_PopupParam.reset();
    });
    if (!_IsIgnoreCloseSe) PlaySeClose();
    _IsIgnoreCloseSe = false;
    _StreamOpenClose.OnNext(OpenCloseType::PostClose);
}

void UIBase::CloseAnim(std::function<void()> callback) {
    if (!_CanvasGroup) {
        if (callback) callback();
        return;
    }
    StopFade();  // an open fade still running would pull the alpha back up
    BeginFade();
    Engine::Ref<UIBase> me = this;
    Engine::Ref<Engine::CanvasGroup> group = _CanvasGroup;
    fade_ = Engine::Tweens::Fade(*_CanvasGroup, 0, AnimSec()).OnComplete([me, group, callback] {
        if (group) group->SetAlpha(0);
        if (callback) callback();
        if (me) me->EndFade();
    });
}

// The decide callback runs before Close, which without a canvas group releases _PopupParam
// straight away. The flag makes Close skip its own sound after the confirm sound, and Close then
// resets it.
void UIBase::OnDecide() {
    _StreamOpenClose.OnNext(OpenCloseType::Decide);
    if (_PopupParam) _PopupParam->CallDecide();
    PlaySeDecide();
    _IsIgnoreCloseSe = true;
    Close();
}

void UIBase::OnCancel() {
    _StreamOpenClose.OnNext(OpenCloseType::Cancel);
    if (_PopupParam) _PopupParam->CallCancel();
    PlaySeCancel();
    _IsIgnoreCloseSe = true;
    Close();
}

void UIBase::PlaySeDecide() {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySe(SeDecide);
}

void UIBase::PlaySeCancel() {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySe(SeCancel);
}

}  // namespace Tessera::Core::UI
