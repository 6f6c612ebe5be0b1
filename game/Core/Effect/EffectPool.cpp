#include "game/Core/Effect/EffectPool.h"

#include <stdexcept>

#include "engine/Core/Instantiate.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

namespace Tessera::Core::Effect {

EffectPool::EffectPool(Engine::Transform* parent, Engine::SceneObject* effectTemplate)
    : _Template(effectTemplate), _ParenTransform(parent) {}

bool EffectPool::CanRent() const {
    const Engine::SceneObject* t = _Template.Get();
    return Count() > 0 || (t && t->GetComponent<EffectBase>());
}

EffectBase* EffectPool::CreateInstance() {
    const Engine::SceneObject* t = _Template.Get();
    if (!t || !t->GetComponent<EffectBase>()) throw std::logic_error("an effect pool needs a template with an effect on its root");
    Engine::Transform* parent = _ParenTransform.Get();
    // The copy's creation hook switches it off, so it waits in the pool until it is handed out.
    Engine::SceneObject* copy = Engine::Instantiate(t, parent ? parent->Object() : nullptr);
    // A template saved switched off would run that hook only when first handed out, and end itself there.
    if (!copy->ActiveSelf()) copy->SetActive(true);
    return copy->GetComponent<EffectBase>();
}

}  // namespace Tessera::Core::Effect
