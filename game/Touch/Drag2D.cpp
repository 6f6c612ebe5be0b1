#include "game/Touch/Drag2D.h"

#include <array>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Pointer.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Camera.h"

namespace Tessera::Touch {

TESSERA_REGISTER(Drag2D);
TESSERA_CONTENT_NAME(Drag2D, "Touch.Drag2D");

namespace {

struct FlatHit {
    Engine::Collider* collider = nullptr;
    Engine::Vector2 point{0, 0};
};

// A cast in the xy plane, with colliders standing for their cross-sections: from the origin along a flat
// direction it is a ray in the play field z = 0, and a collider holding the origin is hit there first.
// With no flat direction (an orthographic camera looking along z) it picks what lies under the point:
// a line along z through it, the collider nearest the camera first.
FlatHit CastFlat(const Engine::Vector2& origin, const Engine::Vector2& direction) {
    constexpr float kDepth = 10000;
    constexpr int kMask = Engine::Physics::DefaultRaycastLayers;
    FlatHit out;
    Engine::RaycastHit hit;
    if (Engine::Math::Approximately(glm::length(direction), 0.0f)) {
        if (Engine::Physics::Raycast({origin, -kDepth}, Engine::Math::Forward, hit, 2 * kDepth, kMask)) {
            out.collider = hit.collider;
            out.point = origin;
        }
        return out;
    }
    const Engine::Vector3 start(origin, 0.0f);
    std::array<Engine::Collider*, 4> inside{};
    if (Engine::Physics::OverlapSphere(start, 1e-4f, inside, kMask) > 0) {
        out.collider = inside[0];
        out.point = origin;
        return out;
    }
    if (Engine::Physics::Raycast(start, Engine::Vector3(glm::normalize(direction), 0.0f), hit, Engine::Physics::Infinity,
                                 kMask)) {
        out.collider = hit.collider;
        out.point = Engine::Vector2(hit.point);
    }
    return out;
}

}  // namespace

std::optional<Engine::Vector3> Drag2D::StartPoint(const Engine::Pointer& pointer) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector3(pointer.Position(), 0.0f));
    const FlatHit hit = CastFlat(Engine::Vector2(ray.origin), Engine::Vector2(ray.direction));
    if (!hit.collider || hit.collider->Object() != Object()) return std::nullopt;
    return Engine::Vector3(hit.point, 0.0f);
}

std::optional<Engine::Vector3> Drag2D::FlatPoint(const Engine::Pointer& pointer) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    Engine::Vector3 p = camera->ScreenToWorldPoint(Engine::Vector3(pointer.Position(), 0.0f));
    p.z = 0;
    return p;
}

}  // namespace Tessera::Touch
