/*
 * Resolves which mesh an object shows and makes an editable one on request. SharedMesh prefers the
 * mesh reference to the named shape, and GetMesh copies its result unless the filter already uses
 * its own mesh. SetOwnedMesh points _Mesh at the new object, so later lookups find it.
 */
#include "engine/Render/MeshFilter.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Primitives.h"

namespace Engine {

TESSERA_REGISTER(MeshFilter, _Mesh, _Primitive);
TESSERA_CONTENT_NAME(MeshFilter, "Engine.MeshFilter");
TESSERA_ENUM(MeshFilter::Shape, "None", "Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad");

// Defined here because destroying the unique_ptr needs the full Mesh type, which the header only
// forward-declares.
MeshFilter::~MeshFilter() = default;

Mesh* MeshFilter::SharedMesh() const {
    if (Mesh* m = _Mesh.Get()) return m;
    switch (_Primitive) {
        case Shape::None: return nullptr;
        case Shape::Sphere: return Primitives::Get(PrimitiveType::Sphere);
        case Shape::Capsule: return Primitives::Get(PrimitiveType::Capsule);
        case Shape::Cylinder: return Primitives::Get(PrimitiveType::Cylinder);
        case Shape::Cube: return Primitives::Get(PrimitiveType::Cube);
        case Shape::Plane: return Primitives::Get(PrimitiveType::Plane);
        case Shape::Quad: return Primitives::Get(PrimitiveType::Quad);
    }
    return nullptr;
}

void MeshFilter::SetSharedMesh(Mesh* mesh) { _Mesh = mesh; }

Mesh* MeshFilter::GetMesh() {
    Mesh* current = SharedMesh();
    // After SetSharedMesh with another mesh, owned_ is no longer the current one, so a fresh copy
    // is made.
    if (owned_ && current == owned_.get()) return owned_.get();
    return SetOwnedMesh(current ? std::make_unique<Mesh>(*current) : std::make_unique<Mesh>());
}

Mesh* MeshFilter::SetOwnedMesh(std::unique_ptr<Mesh> mesh) {
    // Destroys the mesh owned before, so pointers from earlier GetMesh calls must not be used
    // after this.
    owned_ = std::move(mesh);
    _Mesh = owned_.get();
    return owned_.get();
}

}  // namespace Engine
