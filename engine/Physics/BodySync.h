// Carries poses between the scene and Bullet around a step. Before it: objects moved by game code and
// kinematic targets reach their bodies (a kinematic body is swept there, so it pushes what is in the way),
// moved static colliders reach their objects, and trigger objects ride along with their bodies. After it:
// dynamic bodies that moved write their objects' transforms, and kinematic targets land.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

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
    // Bodies, colliders or move targets changed: the next sync looks at every body again.
    void Invalidate() { quiet_ = false; }

private:
    PhysicsWorldKey key_;
    PoseCache& poses_;
    // Whether nothing but the last write-back took a transform stamp since every body was last looked at, as
    // of the counter at `quietStamp_`: while the counter stands there, no body has a pose to push.
    bool quiet_ = false;
    std::uint64_t quietStamp_ = 0;
    std::uint64_t pushedStamp_ = 0;  // the counter when the last push ended
    std::vector<RigidBody*> followed_;  // bodies with trigger objects, as of the last full push
};

}  // namespace Engine
