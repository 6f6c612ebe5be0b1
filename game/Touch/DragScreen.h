// A drag in screen space: the pointer's pixel position scaled by 0.01, with no camera involved.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Touch/DragBase.h"

namespace Tessera::Touch {

class DragScreen : public DragBase {
    TESSERA_TYPE(DragScreen);

protected:
    std::optional<Engine::Vector3> EndPoint(const Engine::Pointer& pointer) override { return Point(pointer); }
    std::optional<Engine::Vector3> MovePoint(const Engine::Pointer& pointer) override { return Point(pointer); }
    std::optional<Engine::Vector3> StartPoint(const Engine::Pointer& pointer) override { return Point(pointer); }

private:
    static Engine::Vector3 Point(const Engine::Pointer& pointer);
};

}  // namespace Tessera::Touch
