#include "engine/UI/CanvasGroup.h"

#include <vector>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha_);
    b.Field("interactable", &CanvasGroup::interactable_);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}
TESSERA_CONTENT_NAME(CanvasGroup, "Engine.CanvasGroup");

CanvasGroup::Effect CanvasGroup::Combine(const SceneObject& object, Effect inherited) {
    for (auto* g : object.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        if (g->ignoreParentGroups_) inherited = {};
        inherited.alpha *= g->alpha_;
        inherited.interactable = inherited.interactable && g->interactable_;
        inherited.blocksRaycasts = inherited.blocksRaycasts && g->blocksRaycasts_;
    }
    return inherited;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        chain.push_back(o);
        bool stops = false;
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && g->ignoreParentGroups_) stops = true;
        if (stops) break;
    }
    Effect e;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = Combine(**it, e);
    return e;
}

}  // namespace Engine
