/*
 * Makes one pass over the children to pick the solid parts and find their centre of mass, then
 * either hands back a lone well-placed shape or builds a compound while summing inertia part by
 * part. The child shapes stay owned by the caller and must outlive the result.
 */
#include "engine/Physics/CompoundBuilder.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/Physics/BulletConvert.h"

namespace Engine {

using namespace BulletConvert;

// Defined here because unique_ptr needs the complete btCompoundShape to delete it, and the header
// only declares that type.
CompoundBuilder::Result::Result() = default;
CompoundBuilder::Result::Result(Result&&) noexcept = default;
CompoundBuilder::Result& CompoundBuilder::Result::operator=(Result&&) noexcept = default;
CompoundBuilder::Result::~Result() = default;

CompoundBuilder::Result CompoundBuilder::Build(std::span<const Child> children, const std::optional<Vector3>& centerOfMass) {
    Result r;
    float totalVolume = 0;
    Vector3 weighted(0);
    // A zero-volume part (a flat box) still takes a share of the mass.
    std::vector<float> volumes;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].trigger) continue;
        const float volume = std::max(children[i].volume, 1e-9f);
        r.parts.push_back(i);
        volumes.push_back(volume);
        totalVolume += volume;
        weighted += children[i].position * volume;
    }
    // Volumes 1 at x=0 and 3 at x=4 give 12/4, so x=3. The floor above keeps totalVolume positive
    // whenever there is a part.
    r.centerOfMass = centerOfMass ? *centerOfMass : (totalVolume > 0 ? weighted / totalVolume : Vector3(0));
    if (r.parts.empty()) return r;

    const Child& first = children[r.parts[0]];
    // The absolute value matters: w near -1 is also no rotation.
    if (r.parts.size() == 1 && glm::length(first.position - r.centerOfMass) < 1e-5f && std::abs(first.rotation.w) > 0.999999f) {
        r.shape = first.shape;
        btVector3 inertia;
        r.shape->calculateLocalInertia(1.0f, inertia);
        r.unitInertia = ToGlm(inertia);
        return r;
    }

    r.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(r.parts.size()));
    r.unitInertia = Vector3(0);
    for (std::size_t k = 0; k < r.parts.size(); ++k) {
        const Child& child = children[r.parts[k]];
        const Vector3 offset = child.position - r.centerOfMass;
        r.compound->addChildShape(ToBt(offset, child.rotation), child.shape);
        // The part's own inertia turned into the body's axes (diagonal only), then carried to the centre of mass.
        const float share = volumes[k] / totalVolume;
        btVector3 local;
        child.shape->calculateLocalInertia(share, local);
        const glm::mat3 m = glm::mat3_cast(child.rotation);
        for (int axis = 0; axis < 3; ++axis) {
            float sum = 0;
            // Columns of m are the part's axes: after 90 degrees about z, local (1,2,3) becomes
            // (2,1,3).
            for (int j = 0; j < 3; ++j) sum += m[j][axis] * m[j][axis] * local[j];
            r.unitInertia[axis] += sum;
        }
        // Parallel axis term: share 0.25 at offset (-3,0,0) adds (0,2.25,2.25).
        r.unitInertia += share * Vector3(offset.y * offset.y + offset.z * offset.z, offset.x * offset.x + offset.z * offset.z,
                                         offset.x * offset.x + offset.y * offset.y);
    }
    r.shape = r.compound.get();
    return r;
}

}  // namespace Engine
