// A pressable control: click, pointer-down and pointer-up streams, and state colours on its target
// graphic. A click is a press and a release on the same button that never moved beyond the drag threshold.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/IPointerHandler.h"

namespace Engine {

class Button final : public Behaviour, public IPointerHandler {
    TESSERA_TYPE(Button);

public:
    enum class Transition { None, ColorTint };

    // The designer switch; see IsInteractable for the effective state.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Enabled, active, switched on, and no alpha group above it switched off.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const Color& NormalColor() const { return normalColor_; }
    const Color& PressedColor() const { return pressedColor_; }
    const Color& DisabledColor() const { return disabledColor_; }
    void SetNormalColor(const Color& c) { normalColor_ = c; }
    void SetPressedColor(const Color& c) { pressedColor_ = c; }
    void SetDisabledColor(const Color& c) { disabledColor_ = c; }
    bool IsPressed() const { return pressed_; }

    Observable<Unit> OnClickAsObservable() const { return click_.AsObservable(); }
    Observable<Unit> OnPointerDownAsObservable() const { return down_.AsObservable(); }
    Observable<Unit> OnPointerUpAsObservable() const { return up_.AsObservable(); }
    // Runs the click as a player's click would (only while interactable).
    void Press();

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyColor();

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    Color normalColor_{1, 1, 1, 1};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed_ = false;
    Subject<Unit> click_, down_, up_;
};

}  // namespace Engine
