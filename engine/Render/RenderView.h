// What one camera pass hands to renderers and back-ends: its matrices, its axes and the scene light.
#pragma once

#include "engine/Math/Math.h"

namespace Engine {

class Camera;

struct RenderView {
    const Camera* camera = nullptr;
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1}, up{0, 1, 0}, right{1, 0, 0};
    bool orthographic = false;
    int cullingMask = -1;
    // The light falls along `lightDirection` (world space).
    Vector3 lightDirection{0, 0, 1};
    Color lightColor{1, 1, 1, 1};
    Color ambient{0.35f, 0.35f, 0.35f, 1};
};

}  // namespace Engine
