/*
 * Runs the bubble from its placement to its removal. Start() looks up the hostage, turns and
 * mirrors the bubble, records its laid-out offset and then wires the streams. The Play status
 * starts the clock and the entrance; the first accepted leave signal sets `exited_` and fires the
 * exit trigger; leaving the animator's "Exit" state switches the object off. Meanwhile
 * LateUpdate() keeps a bubble on a canvas at the hostage's screen point. The leave signals and the
 * entrance share `startTime_`, so the timeout cannot fire before play.
 */
#include "game/App/Presenter/Helpme.h"

#include <memory>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorStateObserver.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Pointer.h"
#include "engine/React/Streams.h"
#include "engine/Render/Camera.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Manager/GameController.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER(Helpme, _TimeoutSec);
TESSERA_CONTENT_NAME(Helpme, "App.Presenter.Helpme");

using Game::Actor::Provider;
using Manager::GameStatus;

namespace {

// Looks up the parent chain first and takes the nearest provider there without asking IsHuman().
// Failing that, it walks the scene's roots in order and returns the first provider that is human.
// `below` is true only for the first case, which lets Start() tell a bubble carried by its hostage
// from one that has to follow it.
Provider* FindHostage(Engine::SceneObject* self, bool& below) {
    below = false;
    if (Engine::SceneObject* parent = self->Parent())
        if (Provider* p = parent->GetComponentInParent<Provider>()) {
            below = true;
            return p;
        }
    Engine::Scene* scene = self->GetScene();
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->RootCount(); ++i)
        for (Provider* p : scene->Root(i)->GetComponentsInChildren<Provider>(false))
            if (p->IsHuman()) return p;
    return nullptr;
}

}  // namespace

void Helpme::SetTrigger(const char* name) {
    if (auto* anim = GetComponent<Engine::Animator>()) anim->SetTrigger(name);
}

// Cancels the parent's rotation, then mirrors the bubble if its anchor stands at a positive world
// x. A local position of (1.5, 2, 0) with scale (1, 1, 1) becomes (-1.5, 2, 0) with scale (-1, 1,
// 1). The mirroring negates the current values, so a second call would undo it; Start() calls this
// once.
void Helpme::Orient() {
    Engine::Transform& tf = GetTransform();
    Engine::SceneObject* parent = Object()->Parent();
    if (parent) tf.SetLocalRotation(glm::inverse(parent->GetTransform().Rotation()));
    const Engine::SceneObject* anchor = hostage_ ? hostage_->Object() : parent;
    if (!anchor || anchor->GetTransform().Position().x <= 0) return;
    Engine::Vector3 p = tf.LocalPosition();
    Engine::Vector3 s = tf.LocalScale();
    tf.SetLocalPosition({-p.x, p.y, p.z});
    tf.SetLocalScale({-s.x, s.y, s.z});
    // The text inherits the bubble's negative x scale, so it gets one of its own: the two cancel
    // and the words stay readable. Its x scale becomes exactly -1, whatever it was.
    if (auto* text = Object()->GetComponentInChildren<Engine::Text>(true)) {
        Engine::Transform& t = text->GetTransform();
        const Engine::Vector3 ts = t.LocalScale();
        t.SetLocalScale({-1, ts.y, ts.z});
    }
}

void Helpme::Start() {
    Engine::SceneObject* self = Object();
    Engine::Ref<Helpme> me = this;
    bool below = false;
    hostage_ = FindHostage(self, below);
    // A bubble below the hostage moves with its parent's transform, so it must not be positioned a
    // second time from the screen point.
    follows_ = !below && GetComponent<Engine::RectTransform>() && hostage_;

    Orient();
    // Read after Orient(), so the offset carries the mirrored x, and before LateUpdate(), which
    // overwrites the local position.
    const Engine::Vector3 laid = GetTransform().LocalPosition();
    offset_ = {laid.x, laid.y};
    if (follows_) LateUpdate();

    Manager::GameController* gc = Manager::GameController::Instance();
    if (gc)
        gc->OnStatusObservable()
            .Where([](GameStatus s) { return s == GameStatus::Play; })
            .First()
            .Subscribe([me](GameStatus) {
                if (!me) return;
                // Until this runs, `startTime_` is DBL_MAX and the elapsed time is hugely
                // negative, which keeps the timeout silent however long the stage waits.
                me->startTime_ = Engine::Time::Now();
                me->SetTrigger("IsStart");
            })
            .AddTo(self);

    Engine::Pointer& pointer = Engine::Runtime::Require().Input();
    Engine::Pointer* input = &pointer;
    auto tap = Engine::EveryUpdate().Where([input](long) { return input->PressedThisFrame(); });
    auto timeout = Engine::EveryUpdate().Where([me](long) {
        return me && Engine::Time::Now() - me->startTime_ > me->_TimeoutSec;
    });
    // The first press after the bubble appeared, from the frame it is first held until it is let go.
    auto holding = std::make_shared<int>(0);  // 0 waiting, 1 held, 2 let go
    // The state is shared through a pointer so that it outlives Start(). A press first seen at
    // 10.0 s fires from 10.25 s on while it stays down; once let go, later presses no longer count
    // here. This catches a press begun before play, whose tap the playing filter below has
    // dropped.
    auto held = Engine::EveryUpdate().Where([me, input, holding](long) {
        if (!me || *holding == 2) return false;
        if (*holding == 0) {
            if (!input->Held()) return false;
            *holding = 1;
            me->pressTime_ = Engine::Time::Now();
        }
        if (!input->Held()) {
            *holding = 2;
            return false;
        }
        return Engine::Time::Now() - me->pressTime_ >= HoldSec;
    });
    std::vector<Engine::Observable<long>> leave{tap, timeout, held};
    if (hostage_)
        leave.push_back(hostage_->OnStatusObservable()
                            .Where([](Game::Actor::Status s) { return s == Game::Actor::Status::Fine; })
                            .Select([](Game::Actor::Status) { return 0L; }));
    Engine::Merge(leave)
        .Where([me](long) { return me && !me->exited_ && Manager::GameController::IsPlaying(); })
        .First()
        .Subscribe([me](long) {
            if (!me) return;
            me->exited_ = true;
            me->SetTrigger("IsExit");
        })
        .AddTo(self);

    auto* observer = GetComponent<Engine::AnimatorStateObserver>();
    // The exit can only be noticed through an observer, so one is added where there is an animator
    // without it.
    if (!observer && GetComponent<Engine::Animator>()) observer = self->AddComponent<Engine::AnimatorStateObserver>();
    if (observer)
        observer->OnStateExitAsObservable()
            .Where([](const Engine::AnimatorStateObserver::StateEvent& e) { return e.info.IsName("Exit"); })
            .First()
            .Subscribe([me](const Engine::AnimatorStateObserver::StateEvent&) {
                if (me) me->Object()->SetActive(false);
            })
            .AddTo(self);
}

void Helpme::LateUpdate() {
    if (!follows_ || !hostage_) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::SceneObject* parent = Object()->Parent();
    auto* parentRect = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    if (!camera || !parentRect) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(hostage_->GetTransform().Position());
    // With the hostage behind the camera the projected point is meaningless, so the bubble keeps
    // its last position.
    if (screen.z <= 0) return;
    // The anchored position counts from the anchor's point in the parent's rectangle.
    const Engine::Vector2 local = parentRect->ScreenToLocal({screen.x, screen.y});
    auto* rect = GetComponent<Engine::RectTransform>();
    const Engine::Rect r = parentRect->Rect();
    // The anchor point lies between the two anchors at the pivot's fraction, scaled to the
    // parent's rectangle. For a rectangle from (-400, -300) of size (800, 600) with both anchors
    // at (0.5, 0.5) it is (0, 0); a local point of (120, 50) and an offset of (-30, 80) then give
    // (90, 130).
    const Engine::Vector2 anchor = r.Min() + (rect->AnchorMin() + (rect->AnchorMax() - rect->AnchorMin()) * rect->Pivot()) * r.Size();
    const Engine::Vector2 at = local - anchor + offset_;
    Engine::Transform& tf = GetTransform();
    tf.SetLocalPosition({at.x, at.y, tf.LocalPosition().z});
}

}  // namespace Tessera::App::Presenter
