/*
 * Builds and rearranges the tree of scene objects. An attached object is owned by one list, its
 * parent's children_ or its scene's roots_, while scene_ and activeInHierarchy_ are cached in
 * every node and must be refreshed through the whole subtree after a move. Create and SetParent
 * settle links, ownership and activity before they tell the runtime; adoption does the same work
 * but leaves the runtime calls to the loader.
 */
#include "engine/Core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/ComponentType.h"
#include "engine/Core/PhysicsWorld.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Transform.h"

namespace Engine {

SceneObject::SceneObject(std::string name) {
    SetName(std::move(name));
    // The transform goes in first, so it is component 0, and transform_ is a plain pointer to what
    // components_ owns.
    auto t = std::make_unique<Engine::Transform>();
    transform_ = t.get();
    t->object_ = this;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Subscriptions end first, before the children and components their callbacks might use are
    // destroyed.
    subscriptions_.Dispose();
    // Children and components go with their parent; their callbacks ran in Runtime::DestroyNow.
    children_.clear();
    components_.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    Runtime& rt = Runtime::Require();
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
        // A new object has activeSelf_ set, so its parent's state alone decides.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        Scene* scene = rt.ActiveScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(obj));
        raw->activeInHierarchy_ = !scene->isStore_;
    }
    // Told last, when owner, scene and activity are already in place for whatever the runtime
    // looks up.
    rt.OnComponentAdded(raw->transform_);
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::NewDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject* SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    raw->transform_->Touch();
    raw->SetSceneRecursive(scene_);
    children_.push_back(std::move(child));
    raw->UpdateActiveInHierarchy(activeInHierarchy_);
    return raw;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0..31, got " + std::to_string(layer));
    if (layer == layer_) return;
    layer_ = layer;
    if (Runtime* rt = Runtime::Current()) rt->Physics().OnLayerChanged(*this);
}

// Changes the object's own flag, and the subtree only if the effective state changes. Under an
// inactive parent, switching the flag from false to true gives now = false, equal to
// activeInHierarchy_, so the call returns; the flag takes effect once the parent becomes active.
// An object with neither parent nor scene is treated as if its parent were inactive.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && !scene_->isStore_);
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    UpdateActiveInHierarchy(parentActive);
    if (Runtime* rt = Runtime::Current()) rt->OnActiveChanged(this, now);
}

// Each child receives this node's result as its parentActive, so one inactive node turns off
// everything below it whatever the flags there say. Those flags are kept, and reactivating the
// node restores the earlier pattern.
void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    ++listenerStamp_;
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Picks the owning list from parent_ and scene_, so it must run before either is changed, and the
// object must be in that list. The caller receives the only owner: dropping it destroys the
// subtree.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starting at the new parent itself also catches an attempt to parent an object to itself.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("SetParent: '" + Name() + "' cannot become its own descendant");
    // World values have to be read while the old parent chain still applies.
    const Vector3 pos = transform_->Position();
    const Quaternion rot = transform_->Rotation();
    const Vector3 scale = transform_->LossyScale();
    const bool wasActive = activeInHierarchy_;

    std::unique_ptr<SceneObject> self = DetachFromParent();
    parent_ = parent;
    transform_->Touch();
    if (parent) {
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        // An unparented object stays in its own scene, but one from a store scene moves to the
        // active scene, where it can become active.
        Scene* scene = scene_ && !scene_->isStore_ ? scene_ : Runtime::Require().ActiveScene();
        SetSceneRecursive(scene);
        scene->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetRotation(rot);
        const Vector3 parentScale = parent ? parent->transform_->LossyScale() : Vector3(1);
        // World scale 6 under a parent scale of 2 gives local 3. A parent scale of 0 has no
        // inverse, so the world value is used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    }
    const bool parentActive = parent ? parent->activeInHierarchy_ : !scene_->isStore_;
    UpdateActiveInHierarchy(parentActive);
    if (activeInHierarchy_ != wasActive)
        if (Runtime* rt = Runtime::Current()) rt->OnActiveChanged(this, activeInHierarchy_);
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    // The target counts positions after the removal: in A B C D, moving A to 2 leaves B C D and
    // then gives B C A D.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

// The huge index is clamped to the last position.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Descends one name at a time and takes the first child that matches, without going back to try a
// sibling of the same name. For "Body/Head" it steps to Body, then looks for "Head" there. An
// empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : node->children_)
            if (c->Name() == head) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    // The walk starts at the object itself, so an object counts as a child of itself.
    for (const SceneObject* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + Name() : Name();
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, bool live) {
    Component* raw = component.get();
    raw->object_ = this;
    // Anything remembered about who listens has to be looked up again, as the new component may
    // hear callbacks.
    ++listenerStamp_;
    // Every way in (code, scene files, templates, copies) passes here, so all of them carry their type.
    if (!raw->type_) raw->type_ = ComponentType::Find(typeid(*raw));
    components_.push_back(std::move(component));
    if (live)
        if (Runtime* rt = Runtime::Current()) rt->OnComponentAdded(raw);
    return raw;
}

int SceneObject::ComponentIndex(const Component* component) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == component) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
