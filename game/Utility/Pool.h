// Copies of one template under a parent transform, rented as their T component.
#pragma once

#include <stdexcept>

#include "engine/Core/Instantiate.h"
#include "engine/Core/ObjectPool.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

namespace Tessera::Utility {

// Supplies Engine::ObjectPool with new instances by copying the template and taking the T found on
// the copy. Template and parent are held as Refs and looked up at every creation, so a template
// that has gone is noticed there instead of being used.
template <class T>
class Pool : public Engine::ObjectPool<T> {
public:
    Pool(Engine::Transform* parent, Engine::SceneObject* poolTemplate) : _Template(poolTemplate), _ParenTransform(parent) {}

protected:
    T* CreateInstance() override {
        const Engine::SceneObject* t = _Template.Get();
        if (!t) throw std::logic_error("a pool's template is gone");
        Engine::Transform* parent = _ParenTransform.Get();
        // Without a parent the copy is made under none; a lost template has already thrown.
        Engine::SceneObject* copy = Engine::Instantiate(t, parent ? parent->Object() : nullptr);
        T* made = copy->GetComponent<T>();
        if (!made) throw std::logic_error("pool template '" + t->Name() + "' has no component of the pooled type on its root");
        return made;
    }

private:
    Engine::Ref<Engine::SceneObject> _Template;
    Engine::Ref<Engine::Transform> _ParenTransform;
};

}  // namespace Tessera::Utility
