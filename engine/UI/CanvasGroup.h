// A group setting over a subtree: opacity that multiplies down the tree, and switches for input.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Math/Math.h"
#include "engine/Core/IAlphaTarget.h"

namespace Engine {

class SceneObject;

class CanvasGroup final : public Behaviour, public IAlphaTarget {
    TESSERA_TYPE(CanvasGroup);

public:
    float Alpha() const override { return alpha_; }
    void SetAlpha(float alpha) override { alpha_ = Math::Clamp01(alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The combined settings of the enabled groups on `object` and above it, up to a group that ignores its
    // parents.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object);
    // Folds the enabled groups of one object into what its parent passes down.
    static Effect Combine(const SceneObject& object, Effect inherited);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
