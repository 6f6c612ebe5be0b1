/*
 * Drives one link through fixed-step streams set up in Start. One stream pulls the link towards
 * its starting place until Cut sets free fall; another keeps it from straying too far from the
 * body above, except while it carries a cut mark. OnHit only sets that mark, which the rope reads
 * in its update and clears once it has split. Further subscriptions tie the joint's automatic
 * anchor to the game's status and to the link being switched off.
 */
#include "game/App/Game/Rope/RopeChain.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/ObjectStreams.h"
#include "engine/Core/Random.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "game/App/Manager/GameController.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(RopeChain, WaveRange, _IsFreeFall, _Rigid);
TESSERA_CONTENT_NAME(RopeChain, "App.Game.Rope.RopeChain");

namespace {

// A link sitting exactly at its base has no direction to go; the zero vector avoids a division by
// zero and gives no force.
Engine::Vector3 Direction(const Engine::Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Engine::Vector3(0.0f);
}

}  // namespace

void RopeChain::Start() {
    _Rigid = GetComponent<Engine::RigidBody>();
    // Taken once, so the sway keeps pulling to the place where the link started, even if the
    // rope's anchor moves later.
    const Engine::Vector3 base = _Rigid ? _Rigid->Position() : GetTransform().Position();
    Engine::Ref<RopeChain> self = this;
    auto live = [self] { return self && self->_Rigid && self->Object()->ActiveInHierarchy(); };

    Engine::EveryFixedUpdate()
        .Where([self, live](long) { return live() && !self->_IsFreeFall; })
        .Subscribe([self, base](long) {
            Engine::RigidBody* rigid = self->_Rigid.Get();
            // The strength is drawn anew each step and does not depend on how far the link has
            // strayed.
            const float power = Engine::Runtime::Require().GetRandom().Range(self->WaveRange.Min, self->WaveRange.Max);
            rigid->AddForce(Direction(base - rigid->Position()) * power, Engine::ForceMode::Force);
        })
        .AddTo(Object());

    Engine::EveryFixedUpdate()
        .Where([self, live](long) { return live() && !self->isCut_; })
        .Subscribe([self](long) {
            auto* hinge = self->GetComponent<Engine::HingeJoint>();
            Engine::RigidBody* above = hinge ? hinge->ConnectedBody() : nullptr;
            if (!above) return;
            Engine::RigidBody* rigid = self->_Rigid.Get();
            const Engine::Vector3 position = rigid->Position();
            const Engine::Vector3 d = position - above->GetTransform().Position();
            const float length = glm::length(d);
            // Only stretching is corrected. With a rest distance of 0.3 and a length of 0.5, the
            // link moves 0.2 back along the line to the body above; a shorter gap is left alone.
            if (length > self->distance_) rigid->SetPosition(position + d / length * (self->distance_ - length));
        })
        .AddTo(Object());

    // Once the stage is lost the rope keeps the anchors it has, whatever is moved or rebuilt afterwards.
    if (auto* gc = Manager::GameController::Instance())
        gc->OnStatusObservable()
            .Where([](Manager::GameStatus s) { return s == Manager::GameStatus::GameOver; })
            .Subscribe([self](Manager::GameStatus) {
                if (!self) return;
                if (auto* joint = self->GetComponent<Engine::Joint>()) joint->SetAutoConfigureConnectedAnchor(false);
            })
            .AddTo(Object());

    // A link switched off keeps its anchor rather than have it recomputed from wherever it is when it comes back.
    auto paused = std::make_shared<bool>(false);
    Engine::OnDisableAsObservable(Object())
        .Where([self](Engine::Unit) {
            // Only a joint whose automatic anchor is still on counts, so one already frozen by
            // game over is not noted here as paused.
            auto* joint = self ? self->GetComponent<Engine::Joint>() : nullptr;
            return joint && joint->AutoConfigureConnectedAnchor();
        })
        .First()
        .Subscribe([self, paused](Engine::Unit) {
            *paused = true;
            self->GetComponent<Engine::Joint>()->SetAutoConfigureConnectedAnchor(false);
        })
        .AddTo(Object());
    if (auto* gc = Manager::GameController::Instance())
        gc->OnStatusObservable()
            .Where([paused](Manager::GameStatus s) { return s == Manager::GameStatus::Play && *paused; })
            .Subscribe([self, paused](Manager::GameStatus) {
                *paused = false;
                // Turns the setting back on only for a link that was frozen by being switched off.
                // The disable stream ends after its first match, so this happens at most once per
                // link.
                if (auto* joint = self ? self->GetComponent<Engine::Joint>() : nullptr) joint->SetAutoConfigureConnectedAnchor(true);
            })
            .AddTo(Object());
}

void RopeChain::OnHit(const HitParam&) {
    // Repeated hits before the rope handles the cut change nothing.
    if (isCut_) return;
    isCut_ = true;
    // _Rigid is filled in Start, so a hit that comes earlier looks the body up itself.
    if (Engine::RigidBody* rigid = _Rigid ? _Rigid.Get() : GetComponent<Engine::RigidBody>()) rigid->SetDrag(0);
}

void RopeChain::Cut() {
    _IsFreeFall = true;
    if (auto* hinge = GetComponent<Engine::HingeJoint>()) hinge->SetUseLimits(false);
    // Matters for the last link of a rope that holds an object, whose collider CreateRope turned
    // off.
    if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(true);
}

}  // namespace Tessera::App::Game::Rope
