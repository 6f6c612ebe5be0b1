// Removes chosen bones from the ragdoll when the actor dies in one chosen action (a hanging death keeps
// the body tidy under its ropes).
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Actor/ActionStatus.h"

namespace Engine {
class SceneObject;
}

namespace Tessera::App::Game::Actor {

class RagdollSetter : public Engine::Behaviour {
    TESSERA_TYPE(RagdollSetter);

public:
    void Start() override;

    void SetStatus(ActionStatus s) { _Status = s; }
    std::vector<Engine::Ref<Engine::SceneObject>>& DisableJoints() { return _DisableJoints; }

private:
    ActionStatus _Status = ActionStatus::Caught;
    std::vector<Engine::Ref<Engine::SceneObject>> _DisableJoints;
};

}  // namespace Tessera::App::Game::Actor
