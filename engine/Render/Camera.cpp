/*
 * Works out what a camera sees and converts points between world, viewport (0 to 1) and screen
 * pixels. Enabling registers the camera with the RenderService, which Main and AllCameras then
 * query. The conversions rest on PixelRect, which also gives the aspect, and on view and
 * projection matrices built anew at each call; the screen variants wrap the viewport ones. View
 * packs the same matrices into a RenderView for drawing.
 */
#include "engine/Render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/RenderView.h"
#include "engine/Render/Screen.h"

namespace Engine {

TESSERA_REGISTER(Camera, _Orthographic, _OrthographicSize, _FieldOfView, _NearClipPlane, _FarClipPlane, _Depth,
                 _ClearFlags, _BackgroundColor, _CullingMask, _Rect, _TargetTexture);
TESSERA_CONTENT_NAME(Camera, "Engine.Camera");
TESSERA_ENUM(Camera::ClearFlags, "Skybox", "SolidColor", "Depth", "Nothing");

void Camera::OnEnable() { RenderService::Of(Runtime::Require()).Add(this); }

// Looks the service up without demanding it: once the runtime or the service is gone there is
// nothing to leave.
void Camera::OnDisable() {
    if (auto* runtime = Runtime::Current())
        if (auto* service = runtime->FindService<RenderService>()) service->Remove(this);
}

Camera* Camera::Main() {
    auto* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    auto* service = runtime->FindService<RenderService>();
    if (!service) return nullptr;
    for (Camera* c : service->Cameras())
        if (c->Object()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    auto* runtime = Runtime::Current();
    auto* service = runtime ? runtime->FindService<RenderService>() : nullptr;
    return service ? service->DrawOrder() : std::vector<Camera*>{};
}

// Clamps the edges, not the size, so a rectangle hanging over the target is cut off: {0.5, 0, 1,
// 1} on 800 x 600 gives {400, 0, 400, 600}. A negative width or height ends as 0.
Vector4 Camera::PixelRect() const {
    const RenderTexture* target = TargetTexture();
    const float w = static_cast<float>(target ? target->Width() : Screen::Width());
    const float h = static_cast<float>(target ? target->Height() : Screen::Height());
    const float x0 = std::clamp(_Rect.x, 0.0f, 1.0f), y0 = std::clamp(_Rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(_Rect.x + _Rect.z, 0.0f, 1.0f), y1 = std::clamp(_Rect.y + _Rect.w, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

int Camera::PixelWidth() const { return static_cast<int>(PixelRect().z); }
int Camera::PixelHeight() const { return static_cast<int>(PixelRect().w); }

// A rectangle without height gives 1, which avoids a division by zero.
float Camera::Aspect() const {
    const Vector4 r = PixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

// Leaves the object's scale out, so a scaled parent does not stretch the picture.
Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

// Left-handed, so +z is forward, with clip depth from -1 to 1, the range ViewportToWorldPoint
// undoes. An orthographic size of 5 at aspect 2 covers 20 x 10 world units.
Matrix4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (_Orthographic) {
        const float h = _OrthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, _NearClipPlane, _FarClipPlane);
    }
    return glm::perspectiveLH_NO(_FieldOfView * Math::Deg2Rad, aspect, _NearClipPlane, _FarClipPlane);
}

// The z returned is the distance in front of the camera, not the clip depth. Behind a perspective
// camera it is negative and x and y come out mirrored, so check z before using them.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Both ends of the line through the point, between the clip planes, then the spot at the asked depth.
    const Matrix4 inv = glm::inverse(ProjectionMatrix() * WorldToCameraMatrix());
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    Vector4 a = inv * Vector4(nx, ny, -1, 1), b = inv * Vector4(nx, ny, 1, 1);
    const Vector3 pa = Vector3(a) / a.w, pb = Vector3(b) / b.w;
    const Transform& t = GetTransform();
    const Vector3 fwd = t.Forward();
    // Distance along the forward axis grows linearly on the line, so s hits the depth exactly:
    // planes at 0.3 and 1000 and a depth of 10 give about 0.0097. It is not clamped, so depths
    // beyond the planes work too.
    const float da = glm::dot(pa - t.Position(), fwd), db = glm::dot(pb - t.Position(), fwd);
    const float s = std::abs(db - da) > 1e-12f ? (viewport.z - da) / (db - da) : 0.0f;
    return pa + (pb - pa) * s;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Vector4 r = PixelRect();
    return {r.z > 0 ? (screen.x - r.x) / r.z : 0, r.w > 0 ? (screen.y - r.y) / r.w : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Vector4 r = PixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The second point lies one unit deeper than the near plane, so the direction does not depend on
// the far plane.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _NearClipPlane});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, _NearClipPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// The light values that GlBackend::Draw reads from the view are not set here.
RenderView Camera::View() const {
    RenderView v;
    v.camera = this;
    v.view = WorldToCameraMatrix();
    v.projection = ProjectionMatrix();
    const Transform& t = GetTransform();
    v.position = t.Position();
    v.forward = t.Forward();
    v.up = t.Up();
    v.right = t.Right();
    v.orthographic = _Orthographic;
    v.cullingMask = _CullingMask;
    return v;
}

void Camera::Render() {
    if (auto* runtime = Runtime::Current()) RenderService::Of(*runtime).RenderCamera(*this);
}

}  // namespace Engine
