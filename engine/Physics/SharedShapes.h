// One Bullet shape for every collider of the same kind and size: bodies that share a shape read it from
// the cache instead of each fetching its own copy, as a rope's many equal links do.
#pragma once

#include <memory>

class btCollisionShape;

namespace Engine {

class SharedShapes {
public:
    // The live shape equal to `built` (a box, sphere or capsule of the same size, margin and scaling), or
    // `built` itself, kept for the next such request; any other kind of shape is returned as it is.
    static std::shared_ptr<btCollisionShape> Share(std::unique_ptr<btCollisionShape> built);
};

}  // namespace Engine
