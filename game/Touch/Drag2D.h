// A drag that starts only on a press over a collider of its own object, then follows the pointer's
// screen-to-world point in the plane z = 0.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Touch/DragBase.h"

namespace Tessera::Touch {

class Drag2D : public DragBase {
    TESSERA_TYPE(Drag2D);

protected:
    std::optional<Engine::Vector3> EndPoint(const Engine::Pointer& pointer) override { return FlatPoint(pointer); }
    std::optional<Engine::Vector3> MovePoint(const Engine::Pointer& pointer) override { return FlatPoint(pointer); }
    std::optional<Engine::Vector3> StartPoint(const Engine::Pointer& pointer) override;

private:
    static std::optional<Engine::Vector3> FlatPoint(const Engine::Pointer& pointer);
};

}  // namespace Tessera::Touch
