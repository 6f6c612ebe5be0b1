// Deep copies of object trees: new objects and components, designer fields copied, references inside the
// tree pointing at the copies, references outside kept.
#pragma once

#include <memory>

#include "engine/Math/Math.h"

namespace Engine {

class SceneObject;

// The copy goes under `parent` keeping its local transform, or to the root of the active scene.
SceneObject* Instantiate(const SceneObject* source, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject* source, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr);

// Copies the object tree of `component` and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* component, SceneObject* parent = nullptr);

class Instantiator {
public:
    // Builds the copy detached, with no creation calls (loaders attach it and activate it themselves).
    static std::unique_ptr<SceneObject> CloneDetached(const SceneObject* source);
    // Attaches a detached copy under `parent` (or the active scene) and runs its creation calls.
    static SceneObject* Place(std::unique_ptr<SceneObject> copy, SceneObject* parent);
};

}  // namespace Engine

#include "engine/Core/SceneObject.h"

namespace Engine {

template <class T>
T* Instantiate(const T* component, SceneObject* parent) {
    if (!component) return nullptr;
    const SceneObject* src = component->Object();
    const int index = src->ComponentIndex(component);
    SceneObject* copy = Instantiate(src, parent);
    return copy ? dynamic_cast<T*>(copy->ComponentAt(static_cast<std::size_t>(index))) : nullptr;
}

}  // namespace Engine
