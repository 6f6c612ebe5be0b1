/*
 * Turns the point list into a Bullet convex hull, built afresh for each request with the scale
 * already applied to the points. The collision shape and the closest-point query share that
 * builder, so both see the same margin, while the volume comes from the points' bounding box. An
 * empty list has its own answer in all three.
 */
#include "engine/Physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/BulletConvert.h"

namespace Engine {

namespace {
// Bullet grows a hull by its margin; keep that growth small next to game-sized objects.
constexpr float HullMargin = 0.004f;

std::unique_ptr<btConvexHullShape> Hull(const std::vector<Vector3>& points, const Vector3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    // The false puts off the box computation, so it runs once at the end and not for each point.
    for (const Vector3& p : points) hull->addPoint(BulletConvert::ToBt(p * scale), false);
    hull->setMargin(HullMargin);
    hull->recalcLocalAabb();  // the cached box includes the margin
    return hull;
}
}  // namespace

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& b) {
    b.Base<Collider>();
    b.Field("points", &MeshCollider::points_);
}
TESSERA_CONTENT_NAME(MeshCollider, "Engine.MeshCollider");

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    // Comes after the assignment, so that anything reacting to the change reads the new points.
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    // Without points there is no hull to build; a sphere of radius 0.0001 keeps the result
    // non-null.
    if (points_.empty()) return std::make_unique<btSphereShape>(1e-4f);
    return Hull(points_, scale);
}

Vector3 MeshCollider::ClosestPointInShape(const Vector3& p, const Vector3& scale) const {
    if (points_.empty()) return Vector3(0);
    const auto hull = Hull(points_, scale);
    btSphereShape point(0);
    btVoronoiSimplexSolver simplex;
    // The query point is shape A, a sphere of radius 0, and the hull is shape B, so the reported
    // pointOnB lies on the hull.
    btGjkPairDetector gjk(&point, hull.get(), &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA.setIdentity();
    input.m_transformA.setOrigin(BulletConvert::ToBt(p));
    input.m_transformB.setIdentity();
    struct Nearest final : btDiscreteCollisionDetectorInterface::Result {
        btVector3 point{0, 0, 0};
        btScalar distance = 0;
        bool found = false;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3& pointOnB, btScalar depth) override {
            point = pointOnB;
            distance = depth;
            found = true;
        }
    } nearest;
    gjk.getClosestPoints(input, nearest, nullptr);
    // A positive distance means p is outside the hull. Inside or touching it, p is its own closest
    // point.
    return nearest.found && nearest.distance > 0 ? BulletConvert::ToGlm(nearest.point) : p;
}

float MeshCollider::Volume(const Vector3& scale) const {
    if (points_.empty()) return 0;
    // Scaling comes before min and max, so a negative scale still gives positive sides. Points
    // (0,0,0) and (1,2,3) at scale 2 give 2 * 4 * 6 = 48.
    Vector3 min = points_[0] * scale, max = min;
    for (const Vector3& p : points_) {
        min = glm::min(min, p * scale);
        max = glm::max(max, p * scale);
    }
    const Vector3 s = max - min;
    return s.x * s.y * s.z;
}

}  // namespace Engine
