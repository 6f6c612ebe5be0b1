/*
 * Finds a rope next to the crane, waits until its links exist and then hangs the crane's own body
 * on a new hinge. Start picks the rope and retries Hook on each update until it succeeds or the
 * crane is gone. Hook also records the link hinges it changed, so that the cut handler can restore
 * them.
 */
#include "game/App/Game/Rope/RopeCrane.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "game/App/Game/Rope/Rope.h"
#include "game/App/Game/Rope/RopeChain.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(RopeCrane);
TESSERA_CONTENT_NAME(RopeCrane, "App.Game.Rope.RopeCrane");

void RopeCrane::Start() {
    // Takes the first Rope among the parent's direct children, in child order.
    if (Engine::SceneObject* parent = Object()->Parent())
        for (std::size_t i = 0; i < parent->ChildCount() && !rope_; ++i) rope_ = parent->Child(i)->GetComponent<Rope>();

    Engine::Ref<RopeCrane> self = this;
    auto hooked = std::make_shared<bool>(false);
    // The rope builds its links on its own first frame, which may come after this one.
    Engine::EveryUpdate()
        .Where([hooked](long) { return !*hooked; })
        .Subscribe([self, hooked](long) { *hooked = !self || self->Hook(); })
        .AddTo(Object());

    if (auto* own = GetComponent<Rope>())
        own->OnCutObservable()
            .Subscribe([self](Engine::SceneObject*) {
                if (!self) return;
                // The recorded hinges include those moved to the remnant, so both parts get their
                // normal mass scale back.
                for (Engine::HingeJoint* hinge : self->Hinges()) hinge->SetConnectedMassScale(1);
            })
            .AddTo(Object());
}

// Returns false while there is no rope or no link hinge. Nothing is changed before those checks,
// so it can be called again on the next update.
bool RopeCrane::Hook() {
    Rope* rope = rope_.Get();
    if (!rope) return false;
    std::vector<Engine::HingeJoint*> hinges;
    for (RopeChain* link : rope->Links())
        if (auto* hinge = link->GetComponent<Engine::HingeJoint>()) hinges.push_back(hinge);
    if (hinges.empty()) return false;

    for (Engine::HingeJoint* hinge : hinges) {
        hinge->SetConnectedMassScale(0);
        hinges_.emplace_back(hinge);
    }
    if (auto* body = GetComponent<Engine::RigidBody>()) body->SetIsKinematic(false);
    // The crane turns about the point its rope hangs from, in the play plane.
    auto* swing = Object()->AddComponent<Engine::HingeJoint>();
    swing->SetAxis(Engine::Math::Forward);
    // The anchor is given in the crane's own space, so the first link's world position is
    // converted.
    swing->SetAnchor(GetTransform().InverseTransformPoint(hinges.front()->GetTransform().Position()));
    swing->SetConnectedBody(hinges.front()->ConnectedBody());
    return true;
}

std::vector<Engine::HingeJoint*> RopeCrane::Hinges() const {
    std::vector<Engine::HingeJoint*> out;
    for (const auto& hinge : hinges_)
        if (hinge) out.push_back(hinge.Get());
    return out;
}

}  // namespace Tessera::App::Game::Rope
