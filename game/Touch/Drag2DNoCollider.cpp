#include "game/Touch/Drag2DNoCollider.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/Camera.h"

namespace Tessera::Touch {

TESSERA_REGISTER(Drag2DNoCollider);
TESSERA_CONTENT_NAME(Drag2DNoCollider, "Touch.Drag2DNoCollider");

std::optional<Engine::Vector3> Drag2DNoCollider::Point(const Engine::Pointer& pointer) {
    // Depth 0 from the camera: the point under the pointer for an orthographic camera, the camera's own
    // position for a perspective one.
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint(Engine::Vector3(pointer.Position(), 0.0f));
}

}  // namespace Tessera::Touch
