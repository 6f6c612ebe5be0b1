/*
 * Turns pointer events and Press calls into click, down and up streams, and tints the target
 * graphic to match the state. Handlers update pressed_ first and then call ApplyColor, which
 * derives the colour from the current state, so it can be called at any time. LateUpdate repeats
 * it each frame.
 */
#include "engine/UI/Button.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/CanvasGroup.h"

namespace Engine {

void Button::Reflect(TypeBuilder<Button>& b) {
    b.Field("interactable", &Button::interactable_);
    b.Field("targetGraphic", &Button::targetGraphic_);
    b.Field("transition", &Button::transition_);
    b.Field("normalColor", &Button::normalColor_);
    b.Field("pressedColor", &Button::pressedColor_);
    b.Field("disabledColor", &Button::disabledColor_);
}
TESSERA_CONTENT_NAME(Button, "Engine.Button");
TESSERA_ENUM_VALUES(Button::Transition, {"None", 0}, {"ColorTint", 1});

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // Forgetting the press means a release that comes later emits no up event, even if the button
    // is switched on again before it.
    if (!on) pressed_ = false;
    ApplyColor();
}

bool Button::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::EffectOn(*Object()).interactable;
}

Graphic* Button::TargetGraphic() const {
    if (targetGraphic_.IsAssigned()) return targetGraphic_.Get();
    return GetComponent<Graphic>();
}

unsigned Button::HandledPointerEvents() const { return PointerEvent::Down | PointerEvent::Up | PointerEvent::Click; }

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyColor();
    down_.OnNext({});
}

void Button::OnPointerUp(PointerEventData&) {
    // Saved before clearing, since an up event is due only for a press this button accepted; the
    // state and colour reset either way.
    const bool wasPressed = pressed_;
    pressed_ = false;
    ApplyColor();
    if (wasPressed && IsInteractable()) up_.OnNext({});
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    click_.OnNext({});
}

void Button::OnEnable() { ApplyColor(); }

void Button::OnDisable() {
    // The tint is set directly because ApplyColor does nothing on a disabled component and would
    // pick the disabled colour on an inactive object.
    pressed_ = false;
    // A switched-off button leaves its graphic in the normal colour, as an untouched one.
    if (Graphic* g = TargetGraphic(); g && transition_ == Transition::ColorTint) g->SetTint(normalColor_);
}

// Group switches can change from anywhere during the frame; the colour follows once the updates are done.
void Button::LateUpdate() { ApplyColor(); }

void Button::ApplyColor() {
    if (transition_ != Transition::ColorTint || !Enabled()) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    // Disabled wins over pressed, so a button whose group is switched off mid-press shows the
    // disabled colour while pressed_ is still true.
    g->SetTint(!IsInteractable() ? disabledColor_ : pressed_ ? pressedColor_ : normalColor_);
}

}  // namespace Engine
