// Scene-wide physics: gravity, ray casts, box sweeps and overlap tests by layer mask, ignored pairs.
// The buffer-filling queries reuse Bullet's stack-held shapes and allocate nothing per call.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {

class Collider;

// Whether a query reports triggers: as the world's setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest hit along the ray.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, in no particular order.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Sweeps a box; fills `results` with the hits (unsorted, at most its size) and returns their number.
    static int BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, std::span<RaycastHit> results,
                       const Quaternion& orientation = Math::Identity, float maxDistance = Infinity,
                       int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the shape, each once, at most the buffer's size.
    static int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                          const Quaternion& orientation = Math::Identity, int layerMask = AllLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results, int layerMask = AllLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Pushes pending collider and body changes into the world now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace Engine
