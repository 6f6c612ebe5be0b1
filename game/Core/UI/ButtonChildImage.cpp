/*
 * Watches a button above it and rewrites the image's alpha when that button's interactable flag
 * flips. Start finds both and records the flag; Update compares it on later frames and writes only
 * on a change.
 */
#include "game/Core/UI/ButtonChildImage.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"

namespace Tessera::Core::UI {

TESSERA_REGISTER(ButtonChildImage, _DisableAlpha);
TESSERA_CONTENT_NAME(ButtonChildImage, "Core.UI.ButtonChildImage");

void ButtonChildImage::Start() {
    Engine::SceneObject* parent = Object()->Parent();
    button_ = parent ? parent->GetComponentInParent<Engine::Button>() : nullptr;
    image_ = GetComponent<Engine::Image>();
    if (!button_) {
        Engine::Destroy(this);
        return;
    }
    interactable_ = button_->Interactable();
}

void ButtonChildImage::Update() {
    if (!button_) return;
    const bool now = button_->Interactable();
    if (now == interactable_) return;
    interactable_ = now;
    if (!image_) return;
    // A _DisableAlpha of 0.4 gives 0.4 and 0 hides the image, while -1 takes the button's disabled
    // alpha.
    image_->SetAlpha(now ? 1.0f : (_DisableAlpha >= 0 ? _DisableAlpha : button_->DisabledColor().a));
}

}  // namespace Tessera::Core::UI
