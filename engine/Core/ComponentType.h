// What the runtime needs of a registered component type to copy a component: a fresh instance and the copy
// of its designer fields. The type registry above this layer implements it and serves the look-up.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace Engine {

class Component;
struct CopyContext;

class ComponentType {
public:
    virtual ~ComponentType() = default;
    // The name content files use for the type ("Engine.RigidBody").
    virtual const std::string& TypeName() const = 0;
    // A default-constructed instance, or null when the type cannot be created (abstract, no default).
    virtual std::unique_ptr<Component> NewComponent() const = 0;
    virtual void CopyComponentFields(const Component& src, Component& dst, const CopyContext& ctx) const = 0;

    // The registered type of a component class; null when unregistered or when no look-up is installed.
    static const ComponentType* Find(std::type_index type);
    using Lookup = const ComponentType* (*)(std::type_index type);
    static void SetLookup(Lookup lookup);
};

}  // namespace Engine
