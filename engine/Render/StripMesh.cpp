/*
 * Widens a polyline into a camera-facing strip, with two vertices per point and two triangles per
 * segment. Side directions depend on the view, so the result suits only the camera it was built
 * for. The arrays are filled first and then replace the mesh's contents.
 */
#include "engine/Render/StripMesh.h"

#include "engine/Render/Mesh.h"
#include "engine/Render/RenderView.h"

namespace Engine {

void StripMesh::Build(Mesh& mesh, const std::vector<Point>& points, const RenderView& view, bool loop) {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const std::size_t n = points.size();
    if (n >= 2) {
        // A loop visits its first point again at the end, so that the closing vertices can have u
        // = 1 instead of 0.
        const std::size_t count = loop ? n + 1 : n;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = k % n;
            const Vector3& p = points[i].position;
            // Open ends use the point itself as the missing neighbour, giving a one-sided tangent.
            const Vector3 prev = (k == 0 && !loop) ? p : points[(i + n - 1) % n].position;
            const Vector3 next = (k + 1 >= count && !loop) ? p : points[(i + 1) % n].position;
            Vector3 tangent = next - prev;
            if (glm::dot(tangent, tangent) < 1e-12f) tangent = view.right;
            const Vector3 toCamera = view.orthographic ? -view.forward : view.position - p;
            Vector3 side = glm::cross(tangent, toCamera);
            // The cross product vanishes when the line points at the camera; normalizing it would
            // divide by zero.
            if (glm::dot(side, side) < 1e-12f) side = view.up;
            side = glm::normalize(side) * (points[i].width * 0.5f);
            vertices.push_back(p - side);
            vertices.push_back(p + side);
            colors.push_back(points[i].color);
            colors.push_back(points[i].color);
            const float u = static_cast<float>(k) / static_cast<float>(count - 1);
            uv.emplace_back(u, 0.0f);
            uv.emplace_back(u, 1.0f);
            if (k > 0) {
                const int b = static_cast<int>(k) * 2;
                // For k = 1, b is 2, giving triangles 0, 1, 3 and 0, 3, 2.
                triangles.insert(triangles.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
            }
        }
    }
    mesh.MarkDynamic();
    mesh.SetTriangles({});
    mesh.SetVertices(std::move(vertices));
    mesh.SetColors(std::move(colors));
    mesh.SetUv(std::move(uv));
    mesh.SetNormals({});
    mesh.SetTriangles(std::move(triangles));
}

}  // namespace Engine
