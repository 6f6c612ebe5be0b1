/*
 * Builds the built-in meshes from code and hands them out. Each shape adds vertices to a Builder
 * and joins them by index; the Builder settles which way triangles face, and Finish moves its
 * arrays into a Mesh. Create gives the caller a mesh of its own, while Get calls Create on the
 * first request for a shape and keeps the result for sharing. CreateObject puts that shared mesh
 * on a new scene object.
 */
#include "engine/Render/Primitives.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshFilter.h"
#include "engine/Render/MeshRenderer.h"

namespace Engine {

namespace {

// v, n and uv run in parallel, one entry per vertex; t holds three indices into them per triangle.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    // Equal positions are not merged, so one point can carry several normals or texture
    // coordinates.
    int Add(const Vector3& p, const Vector3& normal, const Vector2& texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(v.size()) - 1;
    }
    // Emits the triangle facing the way its vertex normals point, so every generator may list corners in
    // any order; slivers (at the poles) are dropped.
    void Tri(int a, int b, int c) {
        // On the cube's -z face the first triangle gives (0, 0, 1) against summed normals of (0,
        // 0, -3). The dot product is -3, so b and c swap.
        const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(face, face) < 1e-14f) return;
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // Corners must follow the outline, as the split runs from a to c. If two neighbouring corners
    // coincide, one half is dropped and the other remains.
    void Quad(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // Call it once, last: the arrays are moved out of the Builder.
    std::unique_ptr<Mesh> Finish() {
        auto m = std::make_unique<Mesh>();
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUv(std::move(uv));
        m->SetTriangles(std::move(t));
        m->RecalculateBounds();
        return m;
    }
};

// Each row is a normal and the directions in which texture u and v grow. Faces share no vertices,
// 24 in all, which keeps the edges hard.
void Cube(Builder& b) {
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
        {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
        {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)},
    }};
    for (const auto& [n, u, w] : faces) {
        const Vector3 c = n * 0.5f;
        const int i0 = b.Add(c - u * 0.5f - w * 0.5f, n, {0, 0});
        const int i1 = b.Add(c + u * 0.5f - w * 0.5f, n, {1, 0});
        const int i2 = b.Add(c + u * 0.5f + w * 0.5f, n, {1, 1});
        const int i3 = b.Add(c - u * 0.5f + w * 0.5f, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
}

// Latitude rings from the top pole down; `lift` moves the upper half up and the lower half down (capsule).
void RoundBody(Builder& b, float radius, float lift, int rings, int segments) {
    std::vector<std::vector<int>> grid;
    // The last vertex repeats the first one's position with u = 1 instead of 0, so the texture
    // does not run backwards across the closing strip.
    auto ring = [&](float lat, float yOffset, float vCoord) {
        std::vector<int> row;
        for (int s = 0; s <= segments; ++s) {
            const float lon = 2 * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 dir(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            row.push_back(b.Add(dir * radius + Vector3(0, yOffset, 0), dir,
                                {static_cast<float>(s) / static_cast<float>(segments), vCoord}));
        }
        grid.push_back(std::move(row));
    };
    // `rings` must be at least 2, or the divisions below are by zero. With 16, the upper half gets
    // 9 rings, 11.25 degrees apart.
    const int half = rings / 2;
    for (int r = 0; r <= half; ++r) {
        const float lat = Math::Pi / 2 - (Math::Pi / 2) * static_cast<float>(r) / static_cast<float>(half);
        ring(lat, lift, 1.0f - 0.5f * static_cast<float>(r) / static_cast<float>(half));
    }
    // A sphere already has its equator ring, so it skips r = 0. A capsule needs a second one: with
    // lift 0.5 they lie at y = 0.5 and y = -0.5, and the quads between them form the straight
    // side.
    for (int r = lift > 0 ? 0 : 1; r <= half; ++r) {
        const float lat = -(Math::Pi / 2) * static_cast<float>(r) / static_cast<float>(half);
        ring(lat, -lift, 0.5f - 0.5f * static_cast<float>(r) / static_cast<float>(half));
    }
    // A pole ring is nearly one point, so Tri drops half of each quad there: the sphere keeps 16 *
    // 24 * 2 - 48 = 720 triangles.
    for (std::size_t r = 0; r + 1 < grid.size(); ++r)
        for (int s = 0; s < segments; ++s)
            b.Quad(grid[r][s], grid[r][s + 1], grid[r + 1][s + 1], grid[r + 1][s]);
}

void Cylinder(Builder& b, int segments) {
    std::vector<int> top, bottom;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 dir(std::cos(a), 0, std::sin(a));
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        top.push_back(b.Add(dir * 0.5f + Vector3(0, 1, 0), dir, {u, 1}));
        bottom.push_back(b.Add(dir * 0.5f + Vector3(0, -1, 0), dir, {u, 0}));
    }
    for (int s = 0; s < segments; ++s) b.Quad(bottom[s], top[s], top[s + 1], bottom[s + 1]);
    // The caps repeat the rim positions because their normals point along y, while the side's
    // point outwards.
    for (float y : {1.0f, -1.0f}) {
        const Vector3 n(0, y, 0);
        const int centre = b.Add(Vector3(0, y, 0), n, {0.5f, 0.5f});
        std::vector<int> rim;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            rim.push_back(b.Add(Vector3(std::cos(a) * 0.5f, y, std::sin(a) * 0.5f), n,
                                {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}));
        }
        for (int s = 0; s < segments; ++s) b.Tri(centre, rim[s], rim[s + 1]);
    }
}

// `cells` (at least 1) changes the detail, not the size: with 10 cells, x = 3 gives u = 0.3 and
// position -2.
void Plane(Builder& b, int cells) {
    std::vector<std::vector<int>> grid(cells + 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells);
            const float w = static_cast<float>(z) / static_cast<float>(cells);
            grid[z].push_back(b.Add(Vector3(u * 10 - 5, 0, w * 10 - 5), Vector3(0, 1, 0), {u, w}));
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) b.Quad(grid[z][x], grid[z][x + 1], grid[z + 1][x + 1], grid[z + 1][x]);
}

}  // namespace

std::unique_ptr<Mesh> Primitives::Create(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Cube: Cube(b); break;
        case PrimitiveType::Sphere: RoundBody(b, 0.5f, 0, 16, 24); break;
        case PrimitiveType::Capsule: RoundBody(b, 0.5f, 0.5f, 16, 24); break;
        case PrimitiveType::Cylinder: Cylinder(b, 24); break;
        case PrimitiveType::Plane: Plane(b, 10); break;
        case PrimitiveType::Quad: {
            const Vector3 n(0, 0, -1);
            // C++ leaves the order of these Add calls open, but each index stays with its corner
            // and Tri settles the facing.
            b.Quad(b.Add({-0.5f, -0.5f, 0}, n, {0, 0}), b.Add({0.5f, -0.5f, 0}, n, {1, 0}),
                   b.Add({0.5f, 0.5f, 0}, n, {1, 1}), b.Add({-0.5f, 0.5f, 0}, n, {0, 1}));
            break;
        }
    }
    auto mesh = b.Finish();
    // Indexed by the enum value, so this follows the enum's order, not the switch's: Cube is 3.
    static const char* const names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    mesh->SetName(names[static_cast<int>(type)]);
    return mesh;
}

// The static array owns the meshes, so callers must not delete them. Its size has to cover every
// enum value.
Mesh* Primitives::Get(PrimitiveType type) {
    static std::array<std::unique_ptr<Mesh>, 6> shared;
    auto& slot = shared[static_cast<std::size_t>(type)];
    if (!slot) slot = Create(type);
    return slot.get();
}

// Case matters: "cube" fails. On failure `out` is left as it was.
bool Primitives::Parse(std::string_view name, PrimitiveType& out) {
    static const std::pair<const char*, PrimitiveType> names[] = {
        {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube},     {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
    for (auto& [n, t] : names)
        if (name == n) {
            out = t;
            return true;
        }
    return false;
}

SceneObject* Primitives::CreateObject(PrimitiveType type, std::string name, SceneObject* parent) {
    if (name.empty()) name = Get(type)->Name();
    SceneObject* obj = SceneObject::Create(std::move(name), parent);
    obj->AddComponent<MeshFilter>()->SetSharedMesh(Get(type));
    obj->AddComponent<MeshRenderer>();
    return obj;
}

}  // namespace Engine
