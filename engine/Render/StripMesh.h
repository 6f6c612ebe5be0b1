// Builds a ribbon through a polyline that turns its face to the camera: what trails and lines draw.
#pragma once

#include <vector>

#include "engine/Math/Math.h"

namespace Engine {

class Mesh;
struct RenderView;

class StripMesh {
public:
    struct Point {
        Vector3 position;
        float width;
        Color color;
    };
    // Replaces the geometry of `mesh` (world space); fewer than two points leave it empty.
    static void Build(Mesh& mesh, const std::vector<Point>& points, const RenderView& view, bool loop = false);
};

}  // namespace Engine
