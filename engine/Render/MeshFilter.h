// Holds the mesh that the mesh renderer on the same object draws: an asset, a built-in shape by name, or
// a mesh made in code.
#pragma once

#include <memory>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {

class Mesh;

class MeshFilter : public Component {
    TESSERA_TYPE(MeshFilter);

public:
    // The built-in shapes a designer names, read by name so that a misspelt one is a content fault.
    enum class Shape { None, Sphere, Capsule, Cylinder, Cube, Plane, Quad };

    ~MeshFilter() override;
    bool IsBehaviour() const override { return false; }

    // The mesh set, else the shape named by the designer ("Cube", "Sphere", ...), else null.
    Mesh* SharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    // A copy owned by this filter (made on first call), for code that edits the geometry.
    Mesh* GetMesh();
    // Gives the filter a mesh it owns from now on (dynamic meshes built in code).
    Mesh* SetOwnedMesh(std::unique_ptr<Mesh> mesh);

private:
    Ref<Mesh> _Mesh;
    Shape _Primitive = Shape::None;
    std::unique_ptr<Mesh> owned_;
};

}  // namespace Engine
