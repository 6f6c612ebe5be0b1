// Carries poses between the scene and Bullet around a step. Before it: objects moved by game code and
// kinematic targets reach their bodies (a kinematic body is swept there, so it pushes what is in the way),
// moved static colliders reach their objects, and trigger objects ride along with their bodies. After it:
// dynamic bodies that moved write their objects' transforms, and kinematic targets land.
#pragma once

#include <span>

#include "engine/Physics/PhysicsWorldKey.h"

class btCollisionWorld;

namespace Engine {

class Collider;
class PoseCache;
class RigidBody;

class BodySync {
public:
    BodySync(PhysicsWorldKey key, PoseCache& poses) : key_(key), poses_(poses) {}

    void BeforeStep(std::span<RigidBody* const> bodies, std::span<Collider* const> statics, btCollisionWorld& world);
    void AfterStep(std::span<RigidBody* const> bodies);
    // Places the body's trigger objects where its pose carries them.
    void UpdateFollowers(RigidBody& body);

private:
    PhysicsWorldKey key_;
    PoseCache& poses_;
};

}  // namespace Engine
