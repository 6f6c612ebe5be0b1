// A node of the scene tree: name, tag, layer, activity, a transform, children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/React/ISubscriptionOwner.h"
#include "engine/React/Subscription.h"

namespace Engine {

class Component;
class Transform;
class Scene;

class SceneObject final : public Object, public ISubscriptionOwner {
public:
    ~SceneObject() override;

    // Creates an active object at the root of the active scene, or under `parent`.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // For loaders: an object outside any scene, with no creation calls yet. Attach it with AdoptChild or
    // Scene::AdoptRoot, then let Runtime::Activate run the creation calls for the whole tree.
    static std::unique_ptr<SceneObject> NewDetached(std::string name);
    SceneObject* AdoptChild(std::unique_ptr<SceneObject> child);

    Engine::Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const { return scene_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    // Moving to another layer tells the layer listeners (the physics world) so they can re-filter pairs.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Takes a new value whenever a component may start hearing callbacks it could not hear before: one is
    // attached, an object is activated or given another parent. What was found of who listens holds while
    // the value stands (a component's callbacks only ever drop out, see Component::MayHear).
    static std::uint64_t ListenerStamp() { return listenerStamp_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t index) const { return children_[index].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a slash-separated path of names ("Body/Head").
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const;
    // Path from the scene root, for messages ("Stage/Rope1/Link3").
    std::string Path() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), true);
        return raw;
    }
    // Attaches a ready-made component; `live` runs its creation calls now if the object is active.
    Component* Attach(std::unique_ptr<Component> component, bool live);
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }
    int ComponentIndex(const Component* component) const;

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = Match<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = Match<T>(c.get())) out.push_back(t);
        return out;
    }
    // Own object first, then depth-first through the children in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Own object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent() const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->parent_)
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }

    void AddSubscription(const Subscription& s) override { subscriptions_.Add(s); }

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;
    explicit SceneObject(std::string name);

    template <class T>
    static T* Match(Component* c) {
        if (c->destroyed_) return nullptr;
        // No class derives from a final one: comparing the exact type is enough and cheaper than a cast.
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<SceneObject> DetachFromParent();
    void SetSceneRecursive(Scene* scene);
    friend class Instantiator;

    static inline std::uint64_t listenerStamp_ = 1;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Engine::Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    CompositeSubscription subscriptions_;
};

}  // namespace Engine

namespace Engine {

// Inline: the update lists ask it of every component every frame.
inline bool Component::IsActiveAndEnabled() const {
    return !destroyed_ && object_ && object_->ActiveInHierarchy() && (enabled_ || !IsBehaviour());
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return object_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent() const {
    return object_->GetComponentsInParent<T>();
}

}  // namespace Engine
