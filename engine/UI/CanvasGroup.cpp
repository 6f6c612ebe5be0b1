/*
 * Folds the opacity and input switches of nested groups into one effect, in two ways. Combine
 * applies one object's groups to a value handed down by its parent, which suits a walk from the
 * root; EffectOn starts at any object and climbs. Both apply the outermost object first and follow
 * component order within an object, so they agree on the same chain.
 */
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
        // The reset also drops what earlier groups on this object added: alphas 0.5 then 0.8, the
        // second ignoring parents, give 0.8 and not 0.4.
        if (g->ignoreParentGroups_) inherited = {};
        inherited.alpha *= g->alpha_;
        inherited.interactable = inherited.interactable && g->interactable_;
        inherited.blocksRaycasts = inherited.blocksRaycasts && g->blocksRaycasts_;
    }
    return inherited;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    // Buttons ask this every frame, mostly of chains that hold no group: each object's groups are looked up
    // once, and the lists are kept, so that a chain without groups allocates nothing.
    thread_local std::vector<CanvasGroup*> groups;
    thread_local std::vector<std::size_t> starts;
    // The lists are shared by the calls on a thread, so each call works above the sizes it found
    // and restores them at the end.
    const std::size_t groupsBase = groups.size(), startsBase = starts.size();
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        starts.push_back(groups.size());
        bool stops = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            groups.push_back(g);
            if (g->Enabled() && g->ignoreParentGroups_) stops = true;
        }
        // Tested after the inner loop, because groups that follow the ignoring one on the same
        // object still count.
        if (stops) break;
    }
    Effect e;
    std::size_t end = groups.size();
    // Levels were stored from the object upwards, so going backwards starts at the outermost one.
    // With starts 0, 1, 1 and three groups, the levels cover groups 1 and 2, then none, then group
    // 0.
    for (std::size_t level = starts.size(); level-- > startsBase;) {
        for (std::size_t i = starts[level]; i < end; ++i) {
            const CanvasGroup* g = groups[i];
            if (!g->Enabled()) continue;
            if (g->ignoreParentGroups_) e = {};
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
        }
        end = starts[level];
    }
    groups.resize(groupsBase);
    starts.resize(startsBase);
    return e;
}

}  // namespace Engine
