// Marks a bone of a skin (its root, the pelvis and head of the ragdoll, where blood spills).
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "game/App/Game/Actor/JointName.h"

namespace Engine {
class RigidBody;
class SceneObject;
}  // namespace Engine

namespace Tessera::App::Game::Actor {

class JointSetter : public Engine::Behaviour {
    TESSERA_TYPE(JointSetter);

public:
    JointName Joint() const { return _Joint; }
    void SetJoint(JointName j) { _Joint = j; }

    // The object of the first marker of that name on `object` or below (inactive ones included), or null.
    static Engine::SceneObject* GetJoint(Engine::SceneObject* object, JointName name);
    static Engine::RigidBody* GetRigidbody(Engine::SceneObject* object, JointName name);

private:
    JointName _Joint = JointName::Root;
};

}  // namespace Tessera::App::Game::Actor
