// Draws a rope as one closed tube through a list of transforms (its links, or the descendants of a static
// root for a decorative rope), rebuilt in place when an apply finds them moved; fades the rope out on request.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace Engine {
class Mesh;
class Transform;
}  // namespace Engine

namespace Tessera::App::Game::Rope {

class RopeRenderer : public Engine::Behaviour {
    TESSERA_TYPE(RopeRenderer);

public:
    void Awake() override;
    void Start() override;

    void Apply(const std::vector<Engine::Transform*>& transforms);
    // Through the static root and its descendants; nothing without a static root.
    void Apply();
    // Empties the mesh; the next Apply sizes its arrays anew.
    void Clear();
    // Fades the drawn rope to nothing over `time` seconds, then deactivates the object.
    void Dissapear(float time);

    Engine::Mesh* GetMesh() const { return _Mesh.Get(); }
    Engine::Transform* StaticRoot() const { return _StaticRoot.Get(); }

private:
    float _Radius = 0.05f;
    int _Corner = 8;
    Engine::Ref<Engine::Transform> _StaticRoot;
    Engine::Ref<Engine::Mesh> _Mesh;
    std::vector<Engine::Vector3> _Vertices;
    std::vector<int> _Triangles;

    // One step of the renderer's parent chain, root first, as InverseTransformPoint takes it.
    struct Level {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        Engine::Vector3 scale;
        bool operator==(const Level&) const = default;
    };
    // What the mesh was last built from: an apply that finds the same again leaves the mesh as it is.
    std::vector<Level> levels_;
    std::vector<Engine::Vector3> centres_;
    std::vector<Engine::Quaternion> turns_;
    float builtRadius_ = 0.0f;
    int builtCorners_ = 0;
    // Scratch, kept to spare an allocation per apply.
    std::vector<Level> nextLevels_;
    std::vector<Engine::Vector3> rim_;
};

}  // namespace Tessera::App::Game::Rope
