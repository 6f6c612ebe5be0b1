/*
 * Casts a ray straight down from the actor and picks the closest hit that is not its own.
 * FootOffset converts between distances from the actor's position, which the ray measures, and
 * distances from the feet, which callers use.
 */
#include "game/App/Game/Actor/GroundProbe.h"

#include <limits>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RigidBody.h"
#include "game/App/Game/Actor/Provider.h"

namespace Tessera::App::Game::Actor {

float GroundProbe::FootOffset(const Provider& actor) {
    const Engine::BoxCollider* box = actor.Collider();
    if (!box) return 0;
    // With the position at y = 1.5 and the box bottom at 0.5 the offset is 1.
    return actor.GetTransform().Position().y - box->GetBounds().Min().y;
}

std::optional<float> GroundProbe::Below(const Provider& actor, int layerMask, float maxDistance) {
    const Engine::SceneObject* self = actor.Object();
    const float foot = FootOffset(actor);
    // The ray starts above the feet, so it must be longer by the offset; an unlimited range is
    // passed on as it is.
    const float reach = maxDistance == Engine::Physics::Infinity ? maxDistance : maxDistance + foot;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Engine::RaycastHit& hit :
         Engine::Physics::RaycastAll(actor.GetTransform().Position(), -Engine::Math::Up, reach, layerMask,
                                     Engine::QueryTriggerInteraction::Ignore)) {
        const Engine::SceneObject* o = hit.collider ? hit.collider->Object() : nullptr;
        if (!o || o == self || o->IsChildOf(self)) continue;
        // The hits are not assumed to come sorted, so the smallest distance is kept.
        if (hit.distance < nearest) nearest = hit.distance;
    }
    if (nearest == std::numeric_limits<float>::infinity()) return std::nullopt;
    // A hit at 1.2 with an offset of 1 gives 0.2 below the feet; a hit at 0.9 gives -0.1.
    return nearest - foot;
}

Engine::Vector3 GroundProbe::FloorVelocity(const Provider& actor, int layerMask, float maxDistance) {
    const Engine::SceneObject* self = actor.Object();
    const float reach = maxDistance + FootOffset(actor);
    float nearest = std::numeric_limits<float>::infinity();
    Engine::Vector3 velocity(0);
    for (const Engine::RaycastHit& hit :
         Engine::Physics::RaycastAll(actor.GetTransform().Position(), -Engine::Math::Up, reach, layerMask,
                                     Engine::QueryTriggerInteraction::Ignore)) {
        const Engine::SceneObject* o = hit.collider ? hit.collider->Object() : nullptr;
        if (!o || o == self || o->IsChildOf(self) || hit.distance >= nearest) continue;
        nearest = hit.distance;
        const Engine::RigidBody* body = hit.collider->AttachedRigidbody();
        // A nearer floor replaces the velocity of a farther one, even with zero. Kinematic bodies
        // count as still.
        velocity = body && !body->IsKinematic() ? body->Velocity() : Engine::Vector3(0);
    }
    return velocity;
}

}  // namespace Tessera::App::Game::Actor
