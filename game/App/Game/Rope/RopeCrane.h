// An anchor that swings with its rope: once the rope's links exist, the anchor's body is set free on a
// hinge of its own, and the links stop pulling on the body they hang from until the rope is cut.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class HingeJoint;
}  // namespace Engine

namespace Tessera::App::Game::Rope {

class Rope;

class RopeCrane : public Engine::Behaviour {
    TESSERA_TYPE(RopeCrane);

public:
    void Start() override;

    // The link hinges whose connected mass scale the crane set to 0 (empty until the links exist).
    std::vector<Engine::HingeJoint*> Hinges() const;

private:
    bool Hook();

    Engine::Ref<Rope> rope_;
    std::vector<Engine::Ref<Engine::HingeJoint>> hinges_;
};

}  // namespace Tessera::App::Game::Rope
