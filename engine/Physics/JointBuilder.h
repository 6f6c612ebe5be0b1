// Places a joint between two bodies: from the component's anchor, axis and secondary axis and the bodies'
// poses, the constraint frames in each body's centre-of-mass frame and the connected anchor an automatic
// joint ends up with. Every joint kind starts from these frames (a hinge turns about their z axis, a
// character joint swings about x and twists about z, a fixed joint keeps the pose they have now).
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/Math/Math.h"

namespace Engine {

class Transform;

class JointBuilder {
public:
    struct Body {
        const Transform* transform = nullptr;  // null: the world
        btTransform centerOfMass = btTransform::getIdentity();
    };
    struct Input {
        Body own;
        Body connected;
        Vector3 anchor{0, 0, 0};  // own local space
        Vector3 axis{1, 0, 0};    // own local directions
        Vector3 secondaryAxis{0, 0, 0};  // zero: any direction across the axis
        bool autoConfigure = true;
        Vector3 connectedAnchor{0, 0, 0};  // the connected body's local space, or world space without one
    };
    struct Frames {
        btTransform own;
        btTransform connected;
        // Where the connected anchor is now: the anchor itself, seen from the connected side, when automatic.
        Vector3 connectedAnchor{0, 0, 0};
    };

    static Frames Place(const Input& in);
};

}  // namespace Engine
