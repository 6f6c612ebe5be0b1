// The built-in shapes: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2 high and 1 wide
// along y, a 1 x 1 quad facing -z (towards the camera) and a 10 x 10 plane facing +y.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Mesh;
class SceneObject;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Primitives {
public:
    // One shared mesh per shape for the whole process: never modify it, Create() a copy to edit.
    static Mesh* Get(PrimitiveType type);
    static std::unique_ptr<Mesh> Create(PrimitiveType type);
    // "Cube", "Sphere", ... ; false for an unknown name.
    static bool Parse(std::string_view name, PrimitiveType& out);
    // An object with a mesh filter holding the shared shape and a mesh renderer with the default material.
    static SceneObject* CreateObject(PrimitiveType type, std::string name = "", SceneObject* parent = nullptr);
};

}  // namespace Engine
