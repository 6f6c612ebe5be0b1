// A piece of behaviour or data attached to a scene object, called by the runtime through its lifecycle.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/React/ISubscriptionOwner.h"
#include "engine/React/Subscription.h"

namespace Engine {

class SceneObject;
class Transform;
class ComponentType;
struct Collision;
class Collider;

class Component : public Object, public ISubscriptionOwner {
public:
    ~Component() override;

    SceneObject* Object() const { return object_; }
    Engine::Transform& GetTransform() const;

    // Behaviour switch; some built-in components (the transform) ignore it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    inline bool IsActiveAndEnabled() const;  // defined with the scene object it reads
    // Sets the flag without any callback (loaders, before the creation calls).
    void SetEnabledSilently(bool enabled) { enabled_ = enabled; }

    // The registered type of this component, or null for unregistered (code-only) components.
    const ComponentType* Type() const { return type_; }

    // Look-ups relative to this component's object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent() const;

    void AddSubscription(const Subscription& s) override { subscriptions_.Add(s); }

    // Lifecycle, in the order the runtime calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { callsFixedUpdate_ = false; }
    virtual void Update() { callsUpdate_ = false; }
    virtual void LateUpdate() { callsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics events; the physics world calls these on both participants after the step.
    virtual void OnCollisionEnter(const Collision&) { physicsCalls_ &= ~CollisionEnterCall; }
    virtual void OnCollisionStay(const Collision&) { physicsCalls_ &= ~CollisionStayCall; }
    virtual void OnCollisionExit(const Collision&) { physicsCalls_ &= ~CollisionExitCall; }
    virtual void OnTriggerEnter(Collider&) { physicsCalls_ &= ~TriggerEnterCall; }
    virtual void OnTriggerStay(Collider&) { physicsCalls_ &= ~TriggerStayCall; }
    virtual void OnTriggerExit(Collider&) { physicsCalls_ &= ~TriggerExitCall; }
    enum PhysicsCall : std::uint8_t {
        CollisionEnterCall = 1,
        CollisionStayCall = 2,
        CollisionExitCall = 4,
        TriggerEnterCall = 8,
        TriggerStayCall = 16,
        TriggerExitCall = 32,
    };
    // False once the base callback has run: the physics world need not build events nobody hears.
    bool MayHear(PhysicsCall call) const { return (physicsCalls_ & call) != 0; }
    std::uint8_t HeardCalls() const { return physicsCalls_; }

    // Application events.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    // Whether the component's Enabled() flag drives its callbacks (false for pure data components).
    virtual bool IsBehaviour() const { return true; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Runtime;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    CompositeSubscription subscriptions_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool queuedForStart_ = false;
    // The base callbacks clear these so the runtime stops calling components that do not override them.
    bool callsFixedUpdate_ = true;
    bool callsUpdate_ = true;
    bool callsLateUpdate_ = true;
    std::uint8_t physicsCalls_ = 0x3F;
};

}  // namespace Engine

// Completes the look-up templates above.
#include "engine/Core/SceneObject.h"
