#include "engine/Physics/SharedShapes.h"

#include <array>
#include <map>
#include <mutex>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>

namespace Engine {

std::shared_ptr<btCollisionShape> SharedShapes::Share(std::unique_ptr<btCollisionShape> built) {
    const int type = built->getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
        return std::shared_ptr<btCollisionShape>(std::move(built));
    const auto& convex = static_cast<const btConvexInternalShape&>(*built);
    const btVector3& size = convex.getImplicitShapeDimensions();
    const btVector3& scaling = convex.getLocalScaling();
    // A capsule's size alone does not say which axis it lies along.
    const int axis = type == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape&>(*built).getUpAxis() : 0;
    using Key = std::array<float, 8>;
    const Key key{static_cast<float>(type * 3 + axis), size.x(), size.y(), size.z(), convex.getMargin(),
                  scaling.x(), scaling.y(), scaling.z()};

    // Colliders are built on whichever thread runs a world; the shapes never change once built.
    static std::mutex mutex;
    static std::map<Key, std::weak_ptr<btCollisionShape>> live;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = live.find(key);
    if (it != live.end())
        if (std::shared_ptr<btCollisionShape> shape = it->second.lock()) return shape;
    std::shared_ptr<btCollisionShape> shape(std::move(built));
    if (it != live.end())
        it->second = shape;
    else
        live.emplace(key, shape);
    // Sizes a game once used and dropped would otherwise pile up as expired entries.
    if (live.size() > 256 && live.size() % 64 == 0)
        std::erase_if(live, [](const auto& entry) { return entry.second.expired(); });
    return shape;
}

}  // namespace Engine
