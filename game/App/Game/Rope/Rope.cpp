/*
 * Runs a rope's life from its first frame through its cuts. Start builds and collects the links,
 * then subscribes a per-update watch for marked links, a fixed-step redraw and a redraw after each
 * cut. When a mark is found, HandleCut moves that link and those below it under a newly
 * instantiated Rope, shortens its own lists and only then raises the cut event. The new rope goes
 * through the same Start, but its flags make it skip building and, unless a fixer took it over,
 * schedule its fade. links_ and transforms_ are kept in the same top-to-bottom order throughout.
 */
#include "game/App/Game/Rope/Rope.h"

#include <algorithm>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Trace.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "engine/React/Subject.h"
#include "game/App/Game/Actor/RopeFixer.h"
#include "game/App/Game/Rope/ICutRope.h"
#include "game/App/Game/Rope/IRopeChain.h"
#include "game/App/Game/Rope/IRopeConnect.h"
#include "game/App/Game/Rope/RopeChain.h"
#include "game/App/Game/Rope/RopeCutAttr.h"
#include "game/App/Game/Rope/RopeRenderer.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(Rope, _PointNum, _PointInterval, _ChainMass, _ConnectionRigid, _PostJoint, _ChainWaveRange, _IsCutRopeChain,
                 _IsAutoCalcEdit, Nail, _IsNail, _IsAutoNailEdit, _AddPointNum);
TESSERA_CONTENT_NAME(Rope, "App.Game.Rope.Rope");

namespace {

// A remnant must not weigh on what it hangs from.
constexpr float RemnantMass = 0.0001f;

Engine::SceneObject* LoadTemplate(const char* path) { return Engine::Runtime::Require().Assets().LoadTemplate(path); }

}  // namespace

Rope::Rope() = default;
Rope::~Rope() = default;

void Rope::Start() {
    // Building comes before collecting. On a remnant CreateRope returns at once, and CollectLinks
    // finds the links HandleCut has already moved under it.
    CreateRope();
    CollectLinks();

    Engine::Ref<Rope> self = this;
    Engine::EveryUpdate()
        .Where([self](long) {
            // A rope down to its last link is no longer split, even if that link is marked.
            if (!self || self->links_.size() <= 1) return false;
            return std::any_of(self->links_.begin(), self->links_.end(), [](const Engine::Ref<RopeChain>& l) { return l && l->IsCut(); });
        })
        .Subscribe([self](long) {
            if (self) self->HandleCut();
        })
        .AddTo(Object());

    Draw();
    Engine::EveryFixedUpdate()
        .Subscribe([self](long) {
            if (self) self->Draw();
        })
        .AddTo(Object());
    // The mesh is cleared because fewer links mean fewer rings, and the points are taken again
    // from the links that stayed, so the tube is redrawn at its new length at once.
    OnCutObservable()
        .Subscribe([self](Engine::SceneObject*) {
            if (!self) return;
            if (RopeRenderer* renderer = self->GetComponent<RopeRenderer>()) renderer->Clear();
            self->transforms_.clear();
            for (const auto& link : self->links_)
                if (link) self->transforms_.emplace_back(&link->GetTransform());
            self->Draw();
        })
        .AddTo(Object());

    if (isDisableRope_) ScheduleFade();
}

void Rope::CreateRope() {
    if (isCutRope_) return;
    Engine::SceneObject* chainTemplate = LoadTemplate(ChainTemplate);
    // Light links turn as if they were heavier, which keeps a swinging chain from stretching.
    const float inertiaScale = Engine::Runtime::Require().GetSettings().GetFloat("physics", "linkInertiaScale", 1.0f);
    Engine::RigidBody* parent = GetComponentInParent<Engine::RigidBody>();
    const Engine::Transform& root = GetTransform();
    for (int i = 0; i < _PointNum; ++i) {
        // Links are laid out downwards in the rope's own space: with the defaults the five sit at
        // y = 0, -0.3, -0.6, -0.9 and -1.2.
        const Engine::Vector3 at = root.TransformPoint({0, -(_PointInterval * static_cast<float>(i)), 0});
        Engine::SceneObject* link = Engine::Instantiate(chainTemplate, at, root.Rotation(), Object());
        link->SetName("Chain" + std::to_string(i));
        auto* hinge = link->GetComponent<Engine::HingeJoint>();
        auto* body = link->GetComponent<Engine::RigidBody>();
        auto* chain = link->GetComponent<RopeChain>();
        // Each link hangs from the body before it; for the first that is the nearest one
        // GetComponentInParent finds, unless a connection body replaces it below.
        hinge->SetConnectedBody(parent);
        body->SetMass(_ChainMass);
        body->SetInertiaScale(inertiaScale);
        chain->SetDistance(_PointInterval);
        chain->WaveRange = _ChainWaveRange;
        if (i == 0) {
            hinge->SetUseLimits(false);
            if (Engine::RigidBody* connection = _ConnectionRigid.Get()) {
                hinge->SetConnectedBody(connection);
                parent = body;
                continue;
            }
        }
        if (i == _PointNum - 1) {
            if (Engine::SceneObject* post = _PostJoint.Get()) {
                // The held object is fixed to the last link, and the joint is remembered so that
                // HandleCut can remove exactly this one and leave joints of other ropes on the
                // same object alone.
                auto* fixed = post->AddComponent<Engine::FixedJoint>();
                fixed->SetConnectedBody(body);
                _PostFixedJoint = fixed;
                // The very last link cannot be cut directly: the object would drop without its rope parting.
                if (auto* collider = link->GetComponent<Engine::Collider>()) collider->SetEnabled(false);
            }
        }
        parent = body;
    }
}

Engine::Observable<Engine::SceneObject*> Rope::OnCutObservable() {
    // The stream is made on first request, so others may subscribe before this rope's Start has
    // run.
    if (!_CutStream) _CutStream = std::make_unique<Engine::Subject<Engine::SceneObject*>>();
    return _CutStream->AsObservable();
}

std::vector<RopeChain*> Rope::Links() const {
    std::vector<RopeChain*> out;
    for (const auto& link : links_)
        if (link) out.push_back(link.Get());
    return out;
}

void Rope::CollectLinks() {
    links_.clear();
    transforms_.clear();
    for (RopeChain* link : GetComponentsInChildren<RopeChain>(true)) {
        links_.emplace_back(link);
        transforms_.emplace_back(&link->GetTransform());
    }
}

// Points whose transforms are gone are skipped, and with none left the renderer is not called, so
// the mesh stays as it was.
void Rope::Draw() {
    drawn_.clear();
    for (const auto& t : transforms_)
        if (Engine::Transform* transform = t.Get()) drawn_.push_back(transform);
    if (drawn_.empty()) return;
    // Looked up again only once the renderer is gone: components are appended, so the first stays first.
    if (!renderer_) renderer_ = GetComponent<RopeRenderer>();
    if (RopeRenderer* renderer = renderer_.Get()) renderer->Apply(drawn_);
}

// Splits at the first marked link from the top. With five links and link 2 marked, k is 2, links
// 2, 3 and 4 go to the remnant, and this rope keeps links 0 and 1.
void Rope::HandleCut() {
    const std::vector<RopeChain*> links = Links();
    const auto marked = std::find_if(links.begin(), links.end(), [](RopeChain* l) { return l->IsCut(); });
    if (marked == links.end()) return;
    const std::size_t k = static_cast<std::size_t>(marked - links.begin());
    const std::vector<RopeChain*> lower(marked, links.end());

    // The remnant starts at the held end when there is one, else at the cut. It is made there rather than
    // moved there: a joint built in the frame a body was moved would take the body's previous place.
    Engine::SceneObject* post = _PostJoint.Get();
    Engine::SceneObject* parent = Object()->Parent();
    const Engine::Vector3 start = (post ? lower.back() : lower.front())->GetTransform().Position();
    const Engine::Quaternion turn = parent ? parent->GetTransform().Rotation() : Engine::Math::Identity;
    Engine::SceneObject* remnant = Engine::Instantiate(LoadTemplate(RopeTemplate), start, turn, parent);
    remnant->SetName(Object()->Name() + "Cut");
    auto* remnantRope = remnant->GetComponent<Rope>();
    // Both flags must be set before the remnant's Start reads them; otherwise it would build a
    // fresh set of links and would not fade.
    remnantRope->SetIsCutRope(true);
    remnantRope->SetIsDisableRope(true);

    // The old joint goes first, so that the last link and the held object are joined only through
    // the remnant's hinge, if it gets one.
    if (Engine::FixedJoint* fixed = _PostFixedJoint.Get()) Engine::DestroyNow(fixed);
    _PostFixedJoint = nullptr;

    auto* remnantBody = remnant->GetComponent<Engine::RigidBody>();
    remnantBody->SetIsKinematic(false);

    if (post) {
        const auto* attr = post->GetComponent<RopeCutAttr>();
        // Without the attribute the remnant stays hinged to the held object; with Detach it gets
        // no hinge and falls.
        if (!attr || attr->Attr != RopeCutAttr::AttrType::Detach) {
            auto* hinge = remnant->AddComponent<Engine::HingeJoint>();
            hinge->SetAxis(Engine::Math::Forward);
            if (auto* fixer = post->GetComponentInChildren<Actor::RopeFixer>()) {
                // A fixer makes the connection itself, and the remnant left on it does not fade.
                fixer->Connected(hinge);
                remnantRope->SetIsDisableRope(false);
            } else {
                hinge->SetConnectedBody(post->GetComponentInChildren<Engine::RigidBody>());
            }
        }
        // The remnant hangs from the held end now, so its links are chained the other way round.
        for (std::size_t i = lower.size(); i-- > 0;) {
            lower[i]->Object()->SetParent(remnant, true);
            // Walks from the held end up to the cut: for links 2, 3 and 4, link 4 hangs from the
            // remnant's body, 3 from 4 and 2 from 3. This also replaces link 2's hinge to the
            // upper part, which is what parts the rope.
            Engine::RigidBody* above = i + 1 == lower.size() ? remnantBody : lower[i + 1]->GetComponent<Engine::RigidBody>();
            if (auto* hinge = lower[i]->GetComponent<Engine::HingeJoint>()) hinge->SetConnectedBody(above);
        }
        for (ICutRope* receiver : post->GetComponentsInChildren<ICutRope>()) receiver->Notification();
        if (_IsCutRopeChain)
            for (Engine::FixedJoint* other : post->GetComponents<Engine::FixedJoint>()) {
                // This rope's own joint is already destroyed, so the fixed joints still here
                // belong to whatever else holds the object. Links sit directly under their rope,
                // so the held body's parent is that rope, and all its links are loosened without
                // being split.
                Engine::RigidBody* held = other->ConnectedBody();
                Engine::SceneObject* otherRope = held ? held->Object()->Parent() : nullptr;
                if (!otherRope) continue;
                for (IRopeChain* chain : otherRope->GetComponentsInChildren<IRopeChain>()) chain->Cut();
            }
        // The upper part no longer holds anything, so a later cut of it takes the branch below.
        _PostJoint = nullptr;
    } else {
        for (RopeChain* link : lower) link->Object()->SetParent(remnant, true);
        // With nothing held, the remnant starts at the cut and the order stays top to bottom, so
        // only its first link needs a new body to hang from.
        if (auto* hinge = lower.front()->GetComponent<Engine::HingeJoint>()) hinge->SetConnectedBody(remnantBody);
    }

    // Must follow the moves above, so that the links now under the remnant are made light as well
    // as its own body.
    for (Engine::RigidBody* body : remnant->GetComponentsInChildren<Engine::RigidBody>(true)) body->SetMass(RemnantMass);

    for (RopeChain* link : links) {
        // Marks are cleared on both sides: several links marked together make one cut, and neither
        // part splits again because of an old mark. The links that stay are loosened too.
        link->SetIsCut(false);
        if (auto* chain = link->Object()->GetComponent<IRopeChain>()) chain->Cut();
    }
    // When the top link was the marked one k is 0, and this rope is left with no links.
    links_.resize(k);
    transforms_.resize(k);

    Engine::Trace::Event("cut", {{"rope", Object()->Name()}, {"link", k}});
    // Raised last, so subscribers find the links already shortened and the remnant fully
    // connected.
    if (_CutStream) _CutStream->OnNext(Object());
}

// Runs from the remnant's Start, when any hinge made by HandleCut is in place. Without a holder
// that sets its own times, the fade begins after 1 s and lasts 1 s.
void Rope::ScheduleFade() {
    float delay = DissapearDelaySec;
    float duration = DissapearSec;
    if (auto* hinge = GetComponent<Engine::HingeJoint>())
        if (Engine::RigidBody* holder = hinge->ConnectedBody())
            if (auto* connect = holder->Object()->GetComponent<IRopeConnect>()) {
                delay = connect->GetDissapearDelaySec();
                duration = connect->GetDissapearSec();
            }
    Engine::Ref<RopeRenderer> renderer = GetComponent<RopeRenderer>();
    Engine::Timer(delay)
        .Subscribe([renderer, duration](long) {
            if (renderer) renderer->Dissapear(duration);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Rope
