// Bakes the primitive parts of a skin into one mesh skinned to the bones that carry them, so the body
// draws as one piece and the death reactions (the burnt skin) can repaint it as one.
#pragma once

#include <memory>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Material;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace Engine

namespace Tessera::App::Game::Actor {

class SkinMesh : public Engine::Behaviour {
    TESSERA_TYPE(SkinMesh);

public:
    SkinMesh();
    ~SkinMesh() override;

    void Awake() override;

    Engine::SkinnedMeshRenderer* Renderer() const { return renderer_.Get(); }

private:
    // Drawn with vertex colours: the parts' own colours are baked into the mesh.
    Engine::Ref<Engine::Material> _Material;

    std::unique_ptr<Engine::Mesh> mesh_;
    Engine::Ref<Engine::SkinnedMeshRenderer> renderer_;
};

}  // namespace Tessera::App::Game::Actor
