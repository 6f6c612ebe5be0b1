// A chain of cubic Bezier segments sampled by arc length, so equal steps of distance are equal steps along it.
#pragma once

#include <vector>

#include "engine/Math/Math.h"

namespace Engine {

class BezierPath {
public:
    BezierPath() = default;
    // `points` holds one (control1, control2, end) triple per segment; the first segment starts at `start`.
    // Throws std::invalid_argument unless it holds a positive multiple of three points.
    BezierPath(const Vector3& start, const std::vector<Vector3>& points, int samplesPerSegment = 32);

    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // The point at `fraction` of the length (0 the start, 1 exactly the last end); extrapolates outside [0, 1].
    Vector3 PointAtFraction(float fraction) const;

private:
    Vector3 PointAt(int segment, float u) const;
    Vector3 Derivative(int segment, float u) const;

    std::vector<Vector3> points_;  // start, then the triples
    int samples_ = 0;
    std::vector<float> lengths_;   // cumulative length at each sample, samples_ per segment
};

}  // namespace Engine
