// Proof of being the physics world. Bodies, colliders and joints hand the state the world keeps on them
// (and their Bullet objects) only to a caller holding one, and only the world can make one: the rest of
// the runtime sees their designer-facing interface alone.
#pragma once

namespace Engine {

class PhysicsWorldKey {
    friend class PhysicsWorldBullet;
    PhysicsWorldKey() = default;
};

}  // namespace Engine
