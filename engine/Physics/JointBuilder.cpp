/*
 * Builds one orthonormal basis in world space, places it at the anchor of each side, and then
 * moves each frame into its body's centre-of-mass space.
 */
#include "engine/Physics/JointBuilder.h"

#include "engine/Core/Transform.h"
#include "engine/Physics/BulletConvert.h"

namespace Engine {

using namespace BulletConvert;

JointBuilder::Frames JointBuilder::Place(const Input& in) {
    const Transform& ta = *in.own.transform;
    const Transform* tb = in.connected.transform;
    Frames f;
    const Vector3 worldAnchor = ta.TransformPoint(in.anchor);
    Vector3 axis = ta.TransformDirection(in.axis);
    // An axis too short to normalize falls back to Math::Right.
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Math::Right;
    f.connectedAnchor = in.autoConfigure ? (tb ? tb->InverseTransformPoint(worldAnchor) : worldAnchor) : in.connectedAnchor;
    const Vector3 connectedWorld = tb ? tb->TransformPoint(f.connectedAnchor) : f.connectedAnchor;

    // The frames' x axis: the secondary axis made perpendicular to the joint axis, or any perpendicular.
    Vector3 x = ta.TransformDirection(in.secondaryAxis);
    // For axis (0, 0, 1), a secondary axis of (1, 0, 1) becomes (1, 0, 0).
    x -= axis * glm::dot(x, axis);
    // Catches a secondary axis that is zero or parallel to the joint axis.
    if (glm::length(x) < 1e-4f) {
        btVector3 p, q;
        btPlaneSpace1(ToBt(axis), p, q);
        x = ToGlm(p);
    }
    x = glm::normalize(x);
    const Vector3 y = glm::cross(axis, x);
    // The arguments go row by row, which makes x, y and the joint axis the columns.
    const btMatrix3x3 basis(x.x, y.x, axis.x, x.y, y.y, axis.y, x.z, y.z, axis.z);
    f.own = in.own.centerOfMass.inverse() * btTransform(basis, ToBt(worldAnchor));
    f.connected = btTransform(basis, ToBt(connectedWorld));
    if (tb) f.connected = in.connected.centerOfMass.inverse() * f.connected;
    return f;
}

}  // namespace Engine
