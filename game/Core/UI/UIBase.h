// Base of every screen panel: finds its content by naming convention ("Root" under the object named
// after the class), fades it in and out, reports each step on a stream and wires the standard buttons.
#pragma once

#include <memory>
#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"
#include "engine/Tween/Tween.h"

namespace Engine {
class CanvasGroup;
class SceneObject;
}  // namespace Engine

namespace Tessera::Core::UI {

class PopupParam;

class UIBase : public Engine::Behaviour {
    TESSERA_TYPE(UIBase);

public:
    enum class OpenCloseType { PreOpen = 0, PostOpen = 1, PreClose = 2, PostClose = 3, Decide = 4, Cancel = 5 };

    UIBase();
    ~UIBase() override;

    virtual float AnimSec() const { return animSec_; }
    virtual void SetAnimSec(float sec) { animSec_ = sec; }
    virtual bool IsEnableBg() const { return true; }
    virtual bool IsBgMask() const { return true; }
    bool IsShow() const { return isShow_; }
    int SiblingIndex() const;
    // A panel's open or close fade is running (any panel's).
    static bool IsTransition() { return fadesRunning_ > 0; }

    // The class name panels are opened by ("Result"): the registered type name without its namespaces.
    virtual std::string ClassName() const;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void Close();
    virtual void OnDecide();
    virtual void OnCancel();

    Engine::Observable<OpenCloseType> OnOpenCloseObservable() const { return _StreamOpenClose.AsObservable(); }
    Engine::Observable<OpenCloseType> OnPreOpen() const { return Only(OpenCloseType::PreOpen); }
    Engine::Observable<OpenCloseType> OnOpen() const { return Only(OpenCloseType::PostOpen); }
    Engine::Observable<OpenCloseType> OnPreClose() const { return Only(OpenCloseType::PreClose); }
    Engine::Observable<OpenCloseType> OnClose() const { return Only(OpenCloseType::PostClose); }
    Engine::Observable<OpenCloseType> OnDecideObservable() const { return Only(OpenCloseType::Decide); }
    Engine::Observable<OpenCloseType> OnCancelObservable() const { return Only(OpenCloseType::Cancel); }

    Engine::SceneObject* Content() const { return _UI.Get(); }
    const Engine::Vector2& CanvasSize() const { return _CanvasSize; }
    PopupParam* CurrentParam() const { return _PopupParam.get(); }

    // The sound ids of the confirm and cancel sounds: the framework cannot name the game's enumeration,
    // so the game's sound manager checks that it keeps these numbers.
    static constexpr int SeDecide = 0;
    static constexpr int SeCancel = 1;

protected:
    virtual void OpenAnim(std::function<void()> callback);
    virtual void CloseAnim(std::function<void()> callback);
    virtual void PlaySeOpen() {}
    virtual void PlaySeClose() {}
    virtual void PlaySeDecide();
    virtual void PlaySeCancel();

    Engine::Ref<Engine::SceneObject> _UI;
    Engine::Ref<Engine::CanvasGroup> _CanvasGroup;
    Engine::Vector2 _CanvasSize{0, 0};
    std::shared_ptr<PopupParam> _PopupParam;
    bool _IsIgnoreCloseSe = false;

private:
    Engine::Observable<OpenCloseType> Only(OpenCloseType t) const {
        return _StreamOpenClose.AsObservable().Where([t](OpenCloseType v) { return v == t; });
    }
    void WireButton(const char* name, void (UIBase::*action)());
    void BeginFade();
    void EndFade();
    void StopFade();

    float animSec_ = 0.3f;
    bool isShow_ = false;
    Engine::Subject<OpenCloseType> _StreamOpenClose;
    Engine::Tween fade_;  // the open or the close fade, whichever runs
    // The opening whose close fade runs: its close callback is due when that fade ends or is interrupted.
    std::shared_ptr<PopupParam> closingParam_;
    // Counted rather than flagged: a panel destroyed mid-fade, or one of two overlapping fades ending,
    // must not leave every panel's buttons blocked or unblock them early.
    int fading_ = 0;
    static inline int fadesRunning_ = 0;
};

}  // namespace Tessera::Core::UI
