/*
 * On notice of a cut, applies up to three separate changes to the body on the same object:
 * rotation freezes, drag and angular drag. Each has its own switch, and a setting whose switch is
 * off keeps the body's present value.
 */
#include "game/App/Game/Gimmick/RigidbodyController.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/RigidBody.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER(RigidbodyController, _IsCheckFixed, _IsFreezeRotation, _FreezeRotationX, _FreezeRotationY,
                 _FreezeRotationZ, _IsDrag, _Drag, _IsAngularDrag, _AngularDrag);
TESSERA_CONTENT_NAME(RigidbodyController, "App.Game.Gimmick.RigidbodyController");

void RigidbodyController::Notification() {
    if (_IsCheckFixed)
        // A joint the cut asked to destroy at the end of the frame no longer holds the body.
        for (auto* joint : GetComponents<Engine::FixedJoint>())
            if (!joint->IsDestroyRequested()) return;
    Engine::RigidBody* body = GetComponent<Engine::RigidBody>();
    if (!body) return;
    if (_IsFreezeRotation) {
        using C = Engine::RigidbodyConstraints;
        // The rotation freezes are replaced, not added to, and other constraints stay. With only X
        // chosen, a body frozen about Y and Z ends up frozen about X alone.
        C c = body->Constraints() & ~C::FreezeRotation;
        if (_FreezeRotationX) c = c | C::FreezeRotationX;
        if (_FreezeRotationY) c = c | C::FreezeRotationY;
        if (_FreezeRotationZ) c = c | C::FreezeRotationZ;
        body->SetConstraints(c);
    }
    if (_IsDrag) body->SetDrag(_Drag);
    if (_IsAngularDrag) body->SetAngularDrag(_AngularDrag);
}

}  // namespace Tessera::App::Game::Gimmick
