/*
 * Shows a message with one or two buttons and runs the callback that belongs to the pressed one. A
 * caller builds a PopupParam with one of the factories, adds its callbacks and opens the panel
 * with it. The open event unpacks it into `param_` and lays out the text and buttons; a click goes
 * to Press(), which reads `param_` again. A null `param_` makes clicks do nothing.
 */
#include "game/App/Presenter/MessagePopup.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/React/Streams.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Core/UI/PopupParam.h"
#include "game/Utility/ClickInterval.h"
#include "game/Utility/TextData.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER_DERIVED(MessagePopup, Core::UI::UIBase, _Text, _BtnLeft, _BtnRight, _BtnCenter);
TESSERA_CONTENT_NAME(MessagePopup, "App.Presenter.MessagePopup");
TESSERA_ENUM(MessagePopup::ShowType, "One", "Two");

// Fills only the first label, which the centre button uses. The callbacks stay empty, and Press()
// accepts that.
std::shared_ptr<MessagePopup::PopupParam> MessagePopup::GetParamOne(const std::string& msg) {
    auto p = std::make_shared<PopupParam>();
    p->Type = ShowType::One;
    p->Message = msg;
    p->BtnTextId0 = "Common_Ok";
    return p;
}

std::shared_ptr<MessagePopup::PopupParam> MessagePopup::GetParamTwo(const std::string& msg, const std::string& btnid0,
                                                                    const std::string& btnid1) {
    auto p = std::make_shared<PopupParam>();
    p->Type = ShowType::Two;
    p->Message = msg;
    p->BtnTextId0 = btnid0;
    p->BtnTextId1 = btnid1;
    return p;
}

void MessagePopup::Start() {
    Engine::Ref<MessagePopup> me = this;
    OnOpen()
        .Subscribe([me](OpenCloseType) {
            if (!me || !me->CurrentParam()) return;
            // The panel's parameter holds a shared pointer, so the type asked for here must be
            // that pointer and not PopupParam itself.
            auto* arg = me->CurrentParam()->GetParam<std::shared_ptr<PopupParam>>();
            me->param_ = arg ? *arg : nullptr;
            // All buttons are hidden before the parameter is checked, so none is left over from an
            // earlier opening with another type.
            for (auto* b : {me->_BtnLeft.Get(), me->_BtnRight.Get(), me->_BtnCenter.Get()})
                if (b) b->Object()->SetActive(false);
            if (!me->param_) return;
            if (me->_Text) me->_Text->SetText(me->param_->Message);
            if (me->param_->Type == ShowType::Two) {
                me->ShowButton(me->_BtnLeft.Get(), me->param_->BtnTextId0);
                me->ShowButton(me->_BtnRight.Get(), me->param_->BtnTextId1);
            } else if (me->param_->Type == ShowType::One) {
                me->ShowButton(me->_BtnCenter.Get(), me->param_->BtnTextId0);
            }
        })
        .AddTo(Object());

    // Left and centre both mean the first answer and are never shown together, so they share one
    // stream and one click interval.
    std::vector<Engine::Observable<Engine::Unit>> first;
    for (auto* b : {_BtnLeft.Get(), _BtnCenter.Get()})
        if (b) first.push_back(b->OnClickAsObservable());
    Engine::Merge(first).ThrottleFirst(Utility::ClickInterval).Subscribe([me](Engine::Unit) {
        if (me) me->Press(false);
    }).AddTo(Object());
    if (_BtnRight)
        _BtnRight->OnClickAsObservable().ThrottleFirst(Utility::ClickInterval).Subscribe([me](Engine::Unit) {
            if (me) me->Press(true);
        }).AddTo(Object());
}

void MessagePopup::ShowButton(Engine::Button* button, const std::string& textId) {
    if (!button) return;
    button->Object()->SetActive(true);
    if (auto* label = button->Object()->GetComponentInChildren<Engine::Text>(true)) label->SetText(Utility::TextData::Get(textId));
}

void MessagePopup::Press(bool second) {
    if (!param_) return;
    // This copy keeps the parameter, and with it the running callback, alive even if the callback
    // causes `param_` to be replaced.
    auto param = param_;
    const auto& callback = second ? param->Callback1 : param->Callback0;
    if (callback) callback();
    if (!param->IsContinue) {
        // Cleared before closing, so a click that arrives while the panel is going away finds no
        // parameter and cannot run a callback twice.
        param_.reset();
        Close();
    }
    PlaySeDecide();
}

}  // namespace Tessera::App::Presenter
