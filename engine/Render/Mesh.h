// Triangle geometry: positions, normals, two texture-coordinate sets, colours and optional bone weights.
// Static meshes upload once; dynamic ones are rebuilt often and re-uploaded when their revision grows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Assets/DataAsset.h"
#include "engine/Assets/Reflect.h"
#include "engine/Math/Math.h"
#include "engine/Math/Bounds.h"

namespace Engine {

class Mesh : public DataAsset {
    TESSERA_TYPE(Mesh);

public:
    // Up to four bones per vertex; weights add up to 1.
    struct BoneWeight {
        std::array<int, 4> index{0, 0, 0, 0};
        std::array<float, 4> weight{0, 0, 0, 0};
    };

    Mesh() = default;
    // The same geometry in a new object.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vector3>& Vertices() const { return _Vertices; }
    const std::vector<Vector3>& Normals() const { return _Normals; }
    const std::vector<Vector2>& Uv() const { return _Uv; }
    const std::vector<Vector2>& Uv2() const { return _Uv2; }
    const std::vector<Color>& Colors() const { return _Colors; }
    // Three indices per triangle, clockwise when seen from the front.
    const std::vector<int>& Triangles() const { return _Triangles; }
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights_; }
    const std::vector<Matrix4>& BindPoses() const { return bindPoses_; }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUv(std::vector<Vector2> uv);
    void SetUv2(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    void SetTriangles(std::vector<int> t);
    void SetBoneWeights(std::vector<BoneWeight> w);
    void SetBindPoses(std::vector<Matrix4> m);
    void Clear();

    int VertexCount() const { return static_cast<int>(_Vertices.size()); }
    // True when every index names an existing vertex and the count is a multiple of three.
    bool IsValid() const;

    // Smooth normals: each vertex takes the area-weighted average of the faces that use it.
    void RecalculateNormals();
    void RecalculateBounds();
    // Recomputed after the vertices change unless set explicitly.
    const Bounds& GetBounds() const;
    void SetBounds(const Bounds& b);

    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }
    std::uint64_t Revision() const { return revision_; }

private:
    void Touch() { ++revision_; }

    std::vector<Vector3> _Vertices;
    std::vector<Vector3> _Normals;
    std::vector<Vector2> _Uv;
    std::vector<Vector2> _Uv2;
    std::vector<Color> _Colors;
    std::vector<int> _Triangles;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4> bindPoses_;
    mutable Bounds bounds_;
    mutable bool boundsDirty_ = true;
    bool dynamic_ = false;
    std::uint64_t revision_ = 1;
};

}  // namespace Engine
