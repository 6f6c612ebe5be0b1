// Looks along its object's +z: perspective (vertical field of view) or orthographic (half height), with
// clip planes, depth order, clear colour and an optional render texture. The point conversions use the
// target's pixel size, so they work headless with the reference screen size.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Render/Ray.h"
#include "engine/Render/RenderTexture.h"

namespace Engine {

struct RenderView;

class Camera : public Behaviour {
    TESSERA_TYPE(Camera);

public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();
    // Every enabled camera, in the order they draw.
    static std::vector<Camera*> AllCameras();

    bool Orthographic() const { return _Orthographic; }
    void SetOrthographic(bool on) { _Orthographic = on; }
    float OrthographicSize() const { return _OrthographicSize; }
    void SetOrthographicSize(float halfHeight) { _OrthographicSize = halfHeight; }
    float FieldOfView() const { return _FieldOfView; }
    void SetFieldOfView(float degrees) { _FieldOfView = degrees; }
    float NearClipPlane() const { return _NearClipPlane; }
    void SetNearClipPlane(float d) { _NearClipPlane = d; }
    float FarClipPlane() const { return _FarClipPlane; }
    void SetFarClipPlane(float d) { _FarClipPlane = d; }
    float Depth() const { return _Depth; }
    void SetDepth(float d) { _Depth = d; }
    ClearFlags GetClearFlags() const { return _ClearFlags; }
    void SetClearFlags(ClearFlags f) { _ClearFlags = f; }
    const Color& BackgroundColor() const { return _BackgroundColor; }
    void SetBackgroundColor(const Color& c) { _BackgroundColor = c; }
    // Layers drawn, one bit per layer.
    int CullingMask() const { return _CullingMask; }
    void SetCullingMask(int mask) { _CullingMask = mask; }
    // The normalised part of the target it draws into: x, y, width, height.
    const Vector4& Rect() const { return _Rect; }
    void SetRect(const Vector4& r) { _Rect = r; }
    RenderTexture* TargetTexture() const { return _TargetTexture.Get(); }
    void SetTargetTexture(RenderTexture* target) { _TargetTexture = target; }

    // The pixel rectangle in its target: x, y, width, height.
    Vector4 PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4 WorldToCameraMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // Screen points are pixels from the bottom-left with z = distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point (parallel rays for orthographic cameras).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    RenderView View() const;
    // Draws this camera into its target now, outside the frame's own drawing (a null back-end does nothing).
    void Render();

private:
    bool _Orthographic = false;
    float _OrthographicSize = 5;
    float _FieldOfView = 60;
    float _NearClipPlane = 0.3f;
    float _FarClipPlane = 1000;
    float _Depth = 0;
    ClearFlags _ClearFlags = ClearFlags::SolidColor;
    Color _BackgroundColor{0.19f, 0.3f, 0.47f, 1};
    int _CullingMask = -1;
    Vector4 _Rect{0, 0, 1, 1};
    Ref<RenderTexture> _TargetTexture;
};

}  // namespace Engine
