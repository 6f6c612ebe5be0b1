/*
 * Finds bones by their marker components, so other code need not know a skin's object names or
 * hierarchy.
 */
#include "game/App/Game/Actor/JointSetter.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/RigidBody.h"

namespace Tessera::App::Game::Actor {

// The names follow the order of the enumerator values, 0 to 3.
TESSERA_ENUM(JointName, "Root", "Pelvis", "Head", "Blood");
TESSERA_REGISTER(JointSetter, _Joint);
TESSERA_CONTENT_NAME(JointSetter, "App.Game.Actor.JointSetter");

Engine::SceneObject* JointSetter::GetJoint(Engine::SceneObject* object, JointName name) {
    if (!object) return nullptr;
    // With duplicate markers the first one found wins.
    for (JointSetter* j : object->GetComponentsInChildren<JointSetter>(true))
        if (j->_Joint == name) return j->Object();
    return nullptr;
}

Engine::RigidBody* JointSetter::GetRigidbody(Engine::SceneObject* object, JointName name) {
    Engine::SceneObject* joint = GetJoint(object, name);
    // Null when the marker is missing or its object carries no body.
    return joint ? joint->GetComponent<Engine::RigidBody>() : nullptr;
}

}  // namespace Tessera::App::Game::Actor
