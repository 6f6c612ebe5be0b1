// Moves a transform along a Bezier path that begins where the transform is when the tween starts.
#pragma once

#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/BezierPath.h"
#include "engine/Tween/PathSpace.h"
#include "engine/Tween/TweenDriver.h"

namespace Engine {

class PathDriver final : public TweenDriver {
public:
    PathDriver(Transform& target, std::vector<Vector3> points, PathSpace space);

    bool Alive() const override { return static_cast<bool>(target_); }
    void Start(bool relative) override;
    void Apply(float progress) override;

private:
    Vector3 Current() const;

    Ref<Transform> target_;
    std::vector<Vector3> points_;
    PathSpace space_;
    BezierPath path_;
};

}  // namespace Engine
