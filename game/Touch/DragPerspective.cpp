#include "game/Touch/DragPerspective.h"

#include <cmath>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/Camera.h"

namespace Tessera::Touch {

TESSERA_REGISTER(DragPerspective, _PlaneNormal, _PlaneD);
TESSERA_CONTENT_NAME(DragPerspective, "Touch.DragPerspective");

void DragPerspective::Prepare() {
    // Built once: later edits of the two fields do not move the plane. A zero normal meets no ray.
    const float length = glm::length(_PlaneNormal);
    normal_ = length > 0 ? _PlaneNormal / length : Engine::Vector3(0);
    distance_ = _PlaneD;
}

std::optional<Engine::Vector3> DragPerspective::Point(const Engine::Pointer& pointer) const {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector3(pointer.Position(), 0.0f));
    const float v = glm::dot(ray.direction, normal_);
    if (Engine::Math::Approximately(v, 0.0f)) return std::nullopt;
    const float enter = (-glm::dot(ray.origin, normal_) - distance_) / v;
    // Only ahead of the ray's origin: a plane behind the camera is never met.
    if (!(enter > 0)) return std::nullopt;
    return ray.GetPoint(enter);
}

}  // namespace Tessera::Touch
