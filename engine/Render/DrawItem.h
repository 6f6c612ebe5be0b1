// One mesh drawn once with one material: what renderers produce and back-ends consume, after sorting.
#pragma once

#include <cstdint>

#include "engine/Math/Math.h"

namespace Engine {

class Material;
class Mesh;
class Shader;

struct DrawItem {
    const Mesh* mesh = nullptr;
    Matrix4 model{1.0f};
    const Material* material = nullptr;
    const Shader* shader = nullptr;  // filled in by the draw service
    int shaderRank = 0;              // the order the service first met the shader in: a stable sort key
    int queue = 2000;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float depth = 0;  // distance along the camera's forward axis
    std::uint64_t sequence = 0;
};

}  // namespace Engine
