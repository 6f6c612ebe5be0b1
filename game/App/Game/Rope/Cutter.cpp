/*
 * Turns the points of a drag into cuts. Each new point is paired with the one before it, a thin
 * box laid along that segment collects the colliders on the rope layer, and those whose object has
 * an IHit are told of the hit. The two stored points are the state of the stroke, and the end of
 * the drag clears both, so that the next stroke does not cut across the gap between them.
 */
#include "game/App/Game/Rope/Cutter.h"

#include <array>
#include <cmath>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Camera.h"
#include "engine/Render/TrailRenderer.h"
#include "engine/React/Streams.h"
#include "game/App/Game/Rope/IHit.h"
#include "game/App/Layer.h"
#include "game/App/Manager/GameController.h"
#include "game/Touch/IObservableDrag.h"
#include "game/Touch/IObservableDragEnd.h"
#include "game/Touch/IObservableDragStart.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(Cutter, _Trail);
TESSERA_CONTENT_NAME(Cutter, "App.Game.Rope.Cutter");

namespace {

// Half the thickness of the cutting box across the stroke, and half its depth through the play plane.
constexpr float HalfThickness = 0.01f;
constexpr float HalfDepth = 2.0f;
// More links than any stroke segment crosses at once.
constexpr std::size_t MaxHits = 64;

}  // namespace

void Cutter::Start() {
    trailRenderer_ = GetComponentInChildren<Engine::TrailRenderer>();
    mask_ = Layer::Mask(Layer::Rope);

    Engine::Ref<Cutter> self = this;
    std::vector<Engine::Observable<Engine::Vector3>> points;
    if (auto* start = GetComponent<Touch::IObservableDragStart>()) points.push_back(start->OnDragStart());
    if (auto* drag = GetComponent<Touch::IObservableDrag>()) points.push_back(drag->OnDrag());
    Engine::Merge(points)
        .Where([](const Engine::Vector3&) { return Manager::GameController::IsPlaying(); })
        .Subscribe([self](const Engine::Vector3& p) {
            if (self) self->OnPoint(p);
        })
        .AddTo(Object());

    // Not filtered by the playing state: a stroke that ends outside play must still be forgotten,
    // or the next one would join on to it.
    if (auto* end = GetComponent<Touch::IObservableDragEnd>())
        end->OnDragEnd()
            .Subscribe([self](const Engine::Vector3&) {
                if (!self) return;
                self->current_.reset();
                self->previous_.reset();
            })
            .AddTo(Object());
}

void Cutter::OnPoint(const Engine::Vector3& p) {
    // Read before current_ is overwritten, since an empty current_ is what marks the first point.
    const bool startsStroke = !current_;
    if (current_) previous_ = current_;
    current_ = p;
    if (Engine::SceneObject* trail = _Trail.Get()) trail->GetTransform().SetPosition(p);
    // The first point of a stroke has no partner and cuts nothing.
    if (previous_) Query(p, *previous_);
    // Cleared only after the trail object has moved, so no line is drawn from the end of the last
    // stroke.
    if (startsStroke)
        if (Engine::TrailRenderer* trail = trailRenderer_.Get()) trail->Clear();
}

void Cutter::Query(const Engine::Vector3& p, const Engine::Vector3& q) {
    const Engine::Vector3 centre((p.x + q.x) / 2, (p.y + q.y) / 2, 0);
    const Engine::Vector3 d = p - q;
    // The box's x axis runs along the segment. From (0, 0) to (3, 4) the centre is (1.5, 2), the
    // half length 2.5 and the roll about 53 degrees.
    const Engine::Vector3 halfExtents(glm::length(d) / 2, HalfThickness, HalfDepth);
    const float roll = std::atan2(d.y, d.x) * Engine::Math::Rad2Deg;
    // The box is turned to face the camera along the line of sight through the finger.
    float yaw = 0;
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        const Engine::Vector3 toPoint = p - camera->GetTransform().Position();
        // A point at the camera itself has no direction to normalize, so the yaw stays 0.
        if (glm::length(toPoint) > 1e-6f) {
            const Engine::Vector3 v = glm::normalize(toPoint);
            yaw = std::atan2(v.x, v.z) * Engine::Math::Rad2Deg;
        }
    }
    const Engine::Quaternion rotation = Engine::Math::Euler(0, yaw, roll);

    std::array<Engine::Collider*, MaxHits> found{};
    const int count = Engine::Physics::OverlapBox(centre, halfExtents, found, rotation, mask_);
    for (int i = 0; i < count; ++i)
        if (auto* hit = found[static_cast<std::size_t>(i)]->Object()->GetComponent<IHit>()) hit->OnHit(hitParam_);
}

}  // namespace Tessera::App::Game::Rope
