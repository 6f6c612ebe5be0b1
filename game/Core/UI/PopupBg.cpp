/*
 * Start collects the panels once, and Update polls them to place, tint and show or hide the
 * background. Panels added after Start are not watched.
 */
#include "game/Core/UI/PopupBg.h"

#include <algorithm>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Image.h"
#include "game/Core/UI/UIBase.h"

namespace Tessera::Core::UI {

TESSERA_REGISTER(PopupBg);
TESSERA_CONTENT_NAME(PopupBg, "Core.UI.PopupBg");

void PopupBg::Start() {
    Engine::SceneObject* self = Object();
    panel_ = self->Name() == "PopupBg" ? self : self->Find("PopupBg");
    if (panel_) root_ = panel_->Find("Root");
    if (root_) image_ = root_->GetComponentInChildren<Engine::Image>(true);
    if (image_) designAlpha_ = image_->Alpha();
    auto watch = [this](Engine::SceneObject* under) {
        for (UIBase* p : under->GetComponentsInChildren<UIBase>(false)) panels_.emplace_back(p);
    };
    watch(self);
    // The parent is searched only when the own subtree holds no panel.
    if (panels_.empty() && self->Parent()) watch(self->Parent());
}

void PopupBg::Update() {
    bool shown = false;
    int highest = -1;
    for (auto& ref : panels_) {
        UIBase* p = ref.Get();
        if (!p || !p->IsEnableBg() || !p->IsShow()) continue;
        shown = true;
        highest = std::max(highest, p->SiblingIndex());
        // Holds for a panel at or above all shown ones so far, so the topmost decides the final
        // alpha.
        if (p->SiblingIndex() == highest && image_) image_->SetAlpha(p->IsBgMask() ? designAlpha_ : 1.0f / 255.0f);
    }
    if (root_) root_->SetActive(shown);
    // A topmost panel at index 3 gives 2; one at 0 stays at 0 instead of -1.
    if (shown && panel_) panel_->SetSiblingIndex(std::max(highest - 1, 0));
}

}  // namespace Tessera::Core::UI
