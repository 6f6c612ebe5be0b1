// The parameters of one opening of a panel: one-shot callbacks and an argument for the panel.
#pragma once

#include <any>
#include <functional>
#include <memory>

namespace Tessera::Core::UI {

class UIBase;

class PopupParam : public std::enable_shared_from_this<PopupParam> {
public:
    using Action = std::function<void()>;

    std::shared_ptr<PopupParam> SetOpen(Action act) { return Set(_CallbackOpen, std::move(act)); }
    std::shared_ptr<PopupParam> SetClose(Action act) { return Set(_CallbackClose, std::move(act)); }
    std::shared_ptr<PopupParam> SetDecide(Action act) { return Set(_CallbackDecide, std::move(act)); }
    std::shared_ptr<PopupParam> SetCancel(Action act) { return Set(_CallbackCancel, std::move(act)); }

    template <class T>
    std::shared_ptr<PopupParam> SetParam(T obj) {
        _ArgmentObject = std::move(obj);
        return shared_from_this();
    }
    // The argument as a T, or null when there is none (or it is of another type).
    template <class T>
    T* GetParam() {
        return std::any_cast<T>(&_ArgmentObject);
    }

    // Each runs its callback at most once.
    void CallOpen() { Call(_CallbackOpen); }
    void CallClose() { Call(_CallbackClose); }
    void CallDecide() { Call(_CallbackDecide); }
    void CallCancel() { Call(_CallbackCancel); }

    UIBase* Panel() const { return uiBase_; }
    void SetPanel(UIBase* panel) { uiBase_ = panel; }

private:
    std::shared_ptr<PopupParam> Set(Action& slot, Action act) {
        slot = std::move(act);
        return shared_from_this();
    }
    static void Call(Action& slot) {
        if (!slot) return;
        Action act = std::move(slot);
        slot = nullptr;
        act();
    }

    Action _CallbackOpen, _CallbackClose, _CallbackDecide, _CallbackCancel;
    std::any _ArgmentObject;
    UIBase* uiBase_ = nullptr;
};

}  // namespace Tessera::Core::UI
