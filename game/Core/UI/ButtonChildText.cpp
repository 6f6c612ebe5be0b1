/*
 * Polls one interactable flag and acts only when it flips. Start looks up the button and records
 * the flag through Interactable(), the method Update compares with, so both read the same source.
 */
#include "game/Core/UI/ButtonChildText.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Outline.h"
#include "engine/UI/Text.h"

namespace Tessera::Core::UI {

TESSERA_REGISTER(ButtonChildText, _CanvasGroup);
TESSERA_CONTENT_NAME(ButtonChildText, "Core.UI.ButtonChildText");

void ButtonChildText::Start() {
    Engine::SceneObject* parent = Object()->Parent();
    _Button = parent ? parent->GetComponentInParent<Engine::Button>() : nullptr;
    // A canvas group alone is enough to keep the component; with neither there is no flag to
    // follow.
    if (!_Button && !_CanvasGroup) {
        Engine::Destroy(this);
        return;
    }
    interactable_ = Interactable();
}

bool ButtonChildText::Interactable() const {
    if (Engine::CanvasGroup* group = _CanvasGroup.Get()) return group->Interactable();
    return _Button && _Button->Interactable();
}

void ButtonChildText::Update() {
    const bool now = Interactable();
    if (now == interactable_) return;
    interactable_ = now;
    Engine::Text* text = GetComponent<Engine::Text>();
    Engine::Outline* outline = GetComponent<Engine::Outline>();
    // Without a button there is no disabled alpha to take, so the text keeps its own.
    if (text) text->SetAlpha(now ? 1.0f : (_Button ? _Button->DisabledColor().a : text->Alpha()));
    if (outline) outline->SetEnabled(now);
}

}  // namespace Tessera::Core::UI
