// A drag in world space through the main camera's screen-to-world conversion, accepted anywhere.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Touch/DragBase.h"

namespace Tessera::Touch {

class Drag2DNoCollider : public DragBase {
    TESSERA_TYPE(Drag2DNoCollider);

protected:
    std::optional<Engine::Vector3> EndPoint(const Engine::Pointer& pointer) override { return Point(pointer); }
    std::optional<Engine::Vector3> MovePoint(const Engine::Pointer& pointer) override { return Point(pointer); }
    std::optional<Engine::Vector3> StartPoint(const Engine::Pointer& pointer) override { return Point(pointer); }

private:
    static std::optional<Engine::Vector3> Point(const Engine::Pointer& pointer);
};

}  // namespace Tessera::Touch
