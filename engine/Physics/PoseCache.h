// World poses of scene objects read and written by the physics sync, through a one-entry cache of the last
// parent's world pose: the links of a rope are siblings, so one parent lookup serves the whole rope.
#pragma once

#include "engine/Math/Math.h"

namespace Engine {

class SceneObject;

class PoseCache {
public:
    // World position and rotation of the object (its scale is not part of a body's pose).
    void Read(const SceneObject& o, Vector3& position, Quaternion& rotation);
    // Places the object at a world pose by its local pose under its parent.
    void Write(SceneObject& o, const Vector3& position, const Quaternion& rotation);
    // Transforms may have moved since the last read: drop the cached parent.
    void Forget() { parent_ = nullptr; }

private:
    void CacheParent(const SceneObject& parent);

    const SceneObject* parent_ = nullptr;
    Vector3 position_{0, 0, 0};
    Quaternion rotation_{1, 0, 0, 0};
    Quaternion inverse_{1, 0, 0, 0};
    Vector3 scale_{1, 1, 1};
    Vector3 inverseScale_{1, 1, 1};
};

}  // namespace Engine
