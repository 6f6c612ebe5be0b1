// A drag on a world plane seen through the main camera: each pointer ray is met with the plane, so a
// perspective camera gives points in the play field.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Touch/DragBase.h"

namespace Tessera::Touch {

class DragPerspective : public DragBase {
    TESSERA_TYPE(DragPerspective);

public:
    // Points x with n·x + d = 0, n the normalised `_PlaneNormal` and d `_PlaneD`, as read on the first frame.
    const Engine::Vector3& PlaneNormal() const { return normal_; }
    float PlaneDistance() const { return distance_; }

protected:
    void Prepare() override;
    std::optional<Engine::Vector3> EndPoint(const Engine::Pointer& pointer) override { return Point(pointer); }
    std::optional<Engine::Vector3> MovePoint(const Engine::Pointer& pointer) override { return Point(pointer); }
    std::optional<Engine::Vector3> StartPoint(const Engine::Pointer& pointer) override { return Point(pointer); }
    // A press that misses the plane still arms the release: a later release on the plane ends the drag.
    bool PressCountsWithoutStart() const override { return true; }

private:
    std::optional<Engine::Vector3> Point(const Engine::Pointer& pointer) const;

    // The play field z = 0 unless the designers say otherwise.
    Engine::Vector3 _PlaneNormal{0, 0, 1};
    float _PlaneD = 0;
    Engine::Vector3 normal_{0, 0, 1};
    float distance_ = 0;
};

}  // namespace Tessera::Touch
