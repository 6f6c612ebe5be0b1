/*
 * Evaluates a chain of cubic Bezier segments by distance travelled instead of by curve parameter.
 * The constructor walks the curve once and stores the running length at each sample.
 * PointAtFraction turns a fraction into a distance, looks it up in that table to get a segment and
 * parameter, and refines the parameter before evaluating the curve.
 */
#include "engine/Tween/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

BezierPath::BezierPath(const Vector3& start, const std::vector<Vector3>& points, int samplesPerSegment)
    : samples_(std::max(1, samplesPerSegment)) {
    if (points.empty() || points.size() % 3 != 0)
        throw std::invalid_argument("a path needs (control1, control2, end) triples, got " +
                                    std::to_string(points.size()) + " points");
    points_.reserve(points.size() + 1);
    points_.push_back(start);
    points_.insert(points_.end(), points.begin(), points.end());

    const int segments = static_cast<int>(points.size() / 3);
    // One entry for the start plus samples_ for each segment: two segments of 32 samples give 65.
    lengths_.reserve(static_cast<std::size_t>(segments * samples_ + 1));
    lengths_.push_back(0.0f);
    Vector3 previous = start;
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= samples_; ++i) {
            // PointAt reads points_, so those must be in place before this loop. Lengths add up
            // straight chords, which come closer to the true arc as samples increase.
            const Vector3 p = PointAt(s, static_cast<float>(i) / static_cast<float>(samples_));
            lengths_.push_back(lengths_.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

Vector3 BezierPath::PointAt(int segment, float u) const {
    // Neighbouring segments share an end point, so each begins three points after the last:
    // segment 1 uses points 3 to 6.
    const std::size_t i = static_cast<std::size_t>(segment) * 3;
    const Vector3& p0 = points_[i];
    const Vector3& p1 = points_[i + 1];
    const Vector3& p2 = points_[i + 2];
    const Vector3& p3 = points_[i + 3];
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

Vector3 BezierPath::PointAtFraction(float fraction) const {
    // A default-constructed path has no table and gives the origin.
    if (lengths_.empty()) return {};
    // Both ends return the stored points, free of any rounding from the table or the polynomial.
    if (fraction == 0.0f) return points_.front();
    if (fraction == 1.0f) return points_.back();
    const int segments = static_cast<int>((points_.size() - 1) / 3);
    const float total = Length();
    // Zero-length paths and overshooting eases: fall back to the raw parameter past the ends.
    if (total <= 0.0f || fraction < 0.0f || fraction > 1.0f) {
        const float param = fraction * static_cast<float>(segments);
        // The clamp extends the first or last segment past its end: with two segments, 1.1 gives
        // param 2.2, s = 1 and u = 1.2.
        const int s = std::clamp(static_cast<int>(std::floor(param)), 0, segments - 1);
        return PointAt(s, param - static_cast<float>(s));
    }
    // Invert the length table: find the sample interval holding this distance, then interpolate within it.
    const float distance = fraction * total;
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    // upper_bound gives the first entry beyond the distance, or the end if there is none, which
    // min pulls back to the last entry. The first entry is 0 and distance is not negative, so hi
    // is at least 1 and lo is valid.
    const std::size_t hi = std::min(static_cast<std::size_t>(it - lengths_.begin()), lengths_.size() - 1);
    const std::size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    const float within = span > 0.0f ? (distance - lengths_[lo]) / span : 0.0f;
    const float sample = static_cast<float>(lo) + within;
    // With 32 samples, lo = 40 is sample 8 of segment 1, so uLo is 0.25.
    const int s = std::min(static_cast<int>(lo) / samples_, segments - 1);
    const float uLo = static_cast<float>(static_cast<int>(lo) - s * samples_) / static_cast<float>(samples_);
    const float uHi = uLo + 1.0f / static_cast<float>(samples_);
    float u = sample / static_cast<float>(samples_) - static_cast<float>(s);
    // Linear interpolation in a sample assumes constant speed across it; where the curve's speed changes
    // fast that is off by several percent. Newton steps on the length within the sample remove most of it.
    const Vector3 atLo = PointAt(s, uLo);
    const float wanted = distance - lengths_[lo];
    for (int i = 0; i < 2; ++i) {
        const float speed = glm::length(Derivative(s, u));
        // Speed is zero where control points coincide with an end; the current estimate is kept
        // instead of dividing by it.
        if (speed <= 0.0f) break;
        // The length error over the speed is the correction to u. The clamp stops a step from
        // leaving the sample interval.
        u = std::clamp(u - (glm::length(PointAt(s, u) - atLo) - wanted) / speed, uLo, uHi);
    }
    return PointAt(s, u);
}

Vector3 BezierPath::Derivative(int segment, float u) const {
    const std::size_t i = static_cast<std::size_t>(segment) * 3;
    const float v = 1.0f - u;
    // Not normalised: its length is the speed with respect to u that the Newton steps divide by.
    return 3.0f * v * v * (points_[i + 1] - points_[i]) + 6.0f * v * u * (points_[i + 2] - points_[i + 1]) +
           3.0f * u * u * (points_[i + 3] - points_[i + 2]);
}

}  // namespace Engine
