#include "engine/Render/MeshFilter.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Log.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Primitives.h"

namespace Engine {

TESSERA_REGISTER(MeshFilter, _Mesh, _Primitive);
TESSERA_CONTENT_NAME(MeshFilter, "Engine.MeshFilter");

MeshFilter::~MeshFilter() = default;

Mesh* MeshFilter::SharedMesh() const {
    if (Mesh* m = _Mesh.Get()) return m;
    if (_Primitive.empty()) return nullptr;
    PrimitiveType type;
    if (!Primitives::Parse(_Primitive, type)) {
        static bool warned = false;
        if (!warned) Log::Error("MeshFilter: unknown shape \"" + _Primitive + "\" (Cube, Sphere, Capsule, Cylinder, Plane, Quad)");
        warned = true;
        return nullptr;
    }
    return Primitives::Get(type);
}

void MeshFilter::SetSharedMesh(Mesh* mesh) { _Mesh = mesh; }

Mesh* MeshFilter::GetMesh() {
    Mesh* current = SharedMesh();
    if (owned_ && current == owned_.get()) return owned_.get();
    return SetOwnedMesh(current ? std::make_unique<Mesh>(*current) : std::make_unique<Mesh>());
}

Mesh* MeshFilter::SetOwnedMesh(std::unique_ptr<Mesh> mesh) {
    owned_ = std::move(mesh);
    _Mesh = owned_.get();
    return owned_.get();
}

}  // namespace Engine
