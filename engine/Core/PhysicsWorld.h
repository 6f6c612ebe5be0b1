// What the frame loop needs of a physics world; the Bullet world fills it, the null world does nothing.
#pragma once

namespace Engine {

class SceneObject;

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    // Pushes moved kinematic bodies and static colliders into the world.
    virtual void SyncBeforeStep() {}
    virtual void Step(float dt) = 0;
    // Writes dynamic bodies back to their transforms.
    virtual void SyncAfterStep() {}
    // Delivers the contact and trigger events gathered during the step, with the world unlocked.
    virtual void DispatchEvents() {}
    // An object moved to another layer: its pairs are filtered anew at the next step.
    virtual void OnLayerChanged(SceneObject&) {}
};

class NullPhysicsWorld final : public PhysicsWorld {
public:
    void Step(float) override {}
};

}  // namespace Engine
