/*
 * Copies an object tree in two passes, then places it. CloneNode() builds objects and components
 * recursively while filling the remap table and a pending list; CloneDetached() then copies the
 * component fields, and Place() attaches the result and activates it. Both Instantiate() overloads
 * return null for a null source.
 */
#include "engine/Core/Instantiate.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/Core/ComponentType.h"
#include "engine/Core/CopyContext.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Transform.h"

namespace Engine {

namespace {
// A component already created whose fields wait for the second pass.
struct Pending {
    const Component* src;
    Component* dst;
    const ComponentType* type;
};

std::unique_ptr<SceneObject> CloneNode(const SceneObject* src, CopyContext& ctx, std::vector<Pending>& pending) {
    auto copy = SceneObject::NewDetached(src->Name());
    copy->SetTag(src->Tag());
    copy->SetLayer(src->Layer());
    copy->SetActive(src->ActiveSelf());
    const Transform& st = src->GetTransform();
    Transform& dt = copy->GetTransform();
    dt.SetLocalPosition(st.LocalPosition());
    dt.SetLocalRotation(st.LocalRotation());
    dt.SetLocalScale(st.LocalScale());
    ctx.remap[src] = copy.get();
    ctx.remap[&st] = &dt;
    // The transform was copied by hand above, so the loop starts at index 1.
    for (std::size_t i = 1; i < src->ComponentCount(); ++i) {
        const Component* c = src->ComponentAt(i);
        // A component without a stored type is looked up by its dynamic class. If that fails too,
        // the throw below also frees the partial copy, which unique_ptr still owns.
        const ComponentType* type = c->Type() ? c->Type() : ComponentType::Find(typeid(*c));
        std::unique_ptr<Component> made = type ? type->NewComponent() : nullptr;
        if (!made)
            throw std::logic_error("cannot instantiate '" + src->Path() + "': component type " + typeid(*c).name() +
                                   " is not registered");
        Component* nc = made.get();
        nc->SetEnabledSilently(c->Enabled());
        copy->Attach(std::move(made), false);
        ctx.remap[c] = nc;
        pending.push_back({c, nc, type});
    }
    for (std::size_t i = 0; i < src->ChildCount(); ++i) copy->AdoptChild(CloneNode(src->Child(i), ctx, pending));
    return copy;
}
}  // namespace

std::unique_ptr<SceneObject> Instantiator::CloneDetached(const SceneObject* source) {
    CopyContext ctx;
    std::vector<Pending> pending;
    auto copy = CloneNode(source, ctx, pending);
    // Must wait until the whole tree is in ctx.remap: a root component may refer to one on a
    // child, whose copy is made later in the recursion.
    for (auto& p : pending) p.type->CopyComponentFields(*p.src, *p.dst, ctx);
    return copy;
}

SceneObject* Instantiator::Place(std::unique_ptr<SceneObject> copy, SceneObject* parent) {
    Runtime& rt = Runtime::Require();
    SceneObject* raw = parent ? parent->AdoptChild(std::move(copy)) : rt.ActiveScene()->AdoptRoot(std::move(copy));
    // Activation follows attachment, so the creation calls find the object already under its
    // parent or scene.
    rt.Activate(raw);
    return raw;
}

SceneObject* Instantiate(const SceneObject* source, SceneObject* parent) {
    if (!source) return nullptr;
    return Instantiator::Place(Instantiator::CloneDetached(source), parent);
}

SceneObject* Instantiate(const SceneObject* source, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
    if (!source) return nullptr;
    auto copy = Instantiator::CloneDetached(source);
    Transform& t = copy->GetTransform();
    if (parent) {
        const Transform& pt = parent->GetTransform();
        // Position and rotation are given in world space: under an unrotated, unscaled parent at
        // (10, 0, 0), position (12, 0, 0) becomes local (2, 0, 0). The local scale stays that of
        // the source.
        t.SetLocalPosition(pt.InverseTransformPoint(position));
        t.SetLocalRotation(glm::inverse(pt.Rotation()) * rotation);
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    }
    return Instantiator::Place(std::move(copy), parent);
}

}  // namespace Engine
