/*
 * Stores geometry as separate lists and keeps track of when they change. The list setters each
 * replace a whole list and raise the revision through Touch, so a user of the mesh can compare
 * Revision with the value it last saw. SetVertices and Clear also mark the bounds dirty, and
 * GetBounds then recomputes them on demand. IsValid looks at the indices alone, not at whether the
 * lists match in length.
 */
#include "engine/Render/Mesh.h"

#include <algorithm>
#include <limits>

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_REGISTER(Mesh, _Vertices, _Normals, _Uv, _Uv2, _Colors, _Triangles);
TESSERA_CONTENT_NAME(Mesh, "Engine.Mesh");

// The revision is not copied: the new mesh starts again at 1. Bounds come along with their dirty
// flag, so explicitly set ones survive.
Mesh::Mesh(const Mesh& other)
    : DataAsset(),
      _Vertices(other._Vertices),
      _Normals(other._Normals),
      _Uv(other._Uv),
      _Uv2(other._Uv2),
      _Colors(other._Colors),
      _Triangles(other._Triangles),
      boneWeights_(other.boneWeights_),
      bindPoses_(other.bindPoses_),
      bounds_(other.bounds_),
      boundsDirty_(other.boundsDirty_),
      dynamic_(other.dynamic_) {
    SetName(other.Name());
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    _Vertices = std::move(v);
    boundsDirty_ = true;
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    _Normals = std::move(n);
    Touch();
}
void Mesh::SetUv(std::vector<Vector2> uv) {
    _Uv = std::move(uv);
    Touch();
}
void Mesh::SetUv2(std::vector<Vector2> uv) {
    _Uv2 = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    _Colors = std::move(c);
    Touch();
}
void Mesh::SetTriangles(std::vector<int> t) {
    _Triangles = std::move(t);
    Touch();
}
void Mesh::SetBoneWeights(std::vector<BoneWeight> w) {
    boneWeights_ = std::move(w);
    Touch();
}
void Mesh::SetBindPoses(std::vector<Matrix4> m) {
    bindPoses_ = std::move(m);
    Touch();
}

void Mesh::Clear() {
    _Vertices.clear();
    _Normals.clear();
    _Uv.clear();
    _Uv2.clear();
    _Colors.clear();
    _Triangles.clear();
    boneWeights_.clear();
    boundsDirty_ = true;
    Touch();
}

bool Mesh::IsValid() const {
    if (_Triangles.size() % 3 != 0) return false;
    const int n = VertexCount();
    return std::all_of(_Triangles.begin(), _Triangles.end(), [n](int i) { return i >= 0 && i < n; });
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_Vertices.size(), Vector3(0));
    // Bad indices would reach outside the vertex list, so in that case every normal stays zero.
    if (IsValid()) {
        for (std::size_t t = 0; t + 2 < _Triangles.size(); t += 3) {
            const int a = _Triangles[t], b = _Triangles[t + 1], c = _Triangles[t + 2];
            // Clockwise in a left-handed world: this cross product points out of the front face.
            const Vector3 face = glm::cross(_Vertices[b] - _Vertices[a], _Vertices[c] - _Vertices[a]);
            // The cross product is as long as twice the triangle's area, so adding it unnormalised
            // does the weighting: a right triangle with legs 1 and 2 adds a vector of length 2.
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex no face uses, or whose faces cancel out, has a sum near zero; dividing by its
        // length would give NaN or noise.
        n = len > 1e-12f ? n / len : Vector3(0);
    }
    _Normals = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (_Vertices.empty()) {
        bounds_ = {};
    } else {
        Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (const auto& v : _Vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    boundsDirty_ = false;
}

const Bounds& Mesh::GetBounds() const {
    if (boundsDirty_) const_cast<Mesh*>(this)->RecalculateBounds();
    return bounds_;
}

// Holds until the next SetVertices or Clear. The revision stays as it is, because no vertex data
// changed.
void Mesh::SetBounds(const Bounds& b) {
    bounds_ = b;
    boundsDirty_ = false;
}

}  // namespace Engine
