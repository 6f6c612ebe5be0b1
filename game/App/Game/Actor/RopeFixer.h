// The knot of rope on the hostage: hangs the remnants of cut ropes from it, lets go of it when the hostage
// walks off (the knot drops and its loops spread and fade), and ties it to the pelvis when the hostage dies.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class HingeJoint;
}  // namespace Engine

namespace Tessera::App::Game::Rope {
class RopeRenderer;
}  // namespace Tessera::App::Game::Rope

namespace Tessera::App::Game::Actor {

class RopeFixer : public Engine::Behaviour {
    TESSERA_TYPE(RopeFixer);

public:
    static constexpr float SpreadSpeed = 0.5f;
    static constexpr float SpreadSec = 0.2f;
    static constexpr float DissapearSec = 1.0f;

    void Start() override;

    // Hangs a cut remnant's hinge from the knot; a remnant that draws itself fades with the knot later.
    void Connected(Engine::HingeJoint* hinge);

    Engine::SceneObject* Knot() const { return _Rope.Get(); }
    std::vector<Rope::RopeRenderer*> ConnectedRenderers() const;

private:
    void Release();
    void Spread(Rope::RopeRenderer* renderer);
    void TieToPelvis();

    Engine::Ref<Engine::SceneObject> _Rope;
    std::vector<Engine::Ref<Rope::RopeRenderer>> _ConnectedRenderers;
};

}  // namespace Tessera::App::Game::Actor
