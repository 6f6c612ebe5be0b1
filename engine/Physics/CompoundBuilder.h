// Lays out a rigid body's shape from the colliders it carries: which of them are solid parts, the centre of
// mass, the inertia per kilogram and the compound of the parts placed about that centre. It touches no
// world and no scene, so what a body is made of can be checked from a list of shapes and poses.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Math/Math.h"

class btCollisionShape;
class btCompoundShape;

namespace Engine {

class CompoundBuilder {
public:
    // One collider as its body sees it.
    struct Child {
        btCollisionShape* shape = nullptr;  // already built for the collider's world scale
        Vector3 position{0, 0, 0};          // of the shape's frame, in the body object's unscaled frame
        Quaternion rotation{1, 0, 0, 0};
        float volume = 0;  // weighs the child in the automatic centre of mass and shares the mass out
        bool trigger = false;
    };

    struct Result {
        Result();
        Result(Result&&) noexcept;
        Result& operator=(Result&&) noexcept;
        ~Result();

        // The shape to give the body: a lone solid centred on the centre of mass and unrotated is used as
        // it is; more, or one placed otherwise, go into `compound`; null when nothing is solid.
        btCollisionShape* shape = nullptr;
        std::unique_ptr<btCompoundShape> compound;
        // In the body object's unscaled frame.
        Vector3 centerOfMass{0, 0, 0};
        // Principal inertia of one kilogram spread over the parts by volume, about the centre of mass.
        Vector3 unitInertia{1, 1, 1};
        // Indices into the children of the parts, in the compound's order; triggers are not parts.
        std::vector<std::size_t> parts;
    };

    // `centerOfMass` overrides the volume-weighted centre of the parts.
    static Result Build(std::span<const Child> children, const std::optional<Vector3>& centerOfMass);
};

}  // namespace Engine
