/*
 * Moves a transform along a Bezier path in world or local space. Start rebuilds the path from
 * where the target stands at that moment, and Apply then places it at a fraction of the length.
 */
#include "engine/Tween/PathDriver.h"

#include <utility>

namespace Engine {

PathDriver::PathDriver(Transform& target, std::vector<Vector3> points, PathSpace space)
    : target_(&target), points_(std::move(points)), space_(space) {
    // Checked now so a bad path fails where it is made, not frames later.
    path_ = BezierPath(Current(), points_);
}

Vector3 PathDriver::Current() const {
    return space_ == PathSpace::World ? target_->Position() : target_->LocalPosition();
}

void PathDriver::Start(bool relative) {
    const Vector3 start = Current();
    // Offsets go into a copy, so a second relative start does not shift already shifted points.
    std::vector<Vector3> points = points_;
    if (relative)
        for (auto& p : points) p += start;
    path_ = BezierPath(start, points);
}

void PathDriver::Apply(float progress) {
    const Vector3 p = path_.PointAtFraction(progress);
    if (space_ == PathSpace::World)
        target_->SetPosition(p);
    else
        target_->SetLocalPosition(p);
}

}  // namespace Engine
