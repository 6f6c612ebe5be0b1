// Lets a root canvas take pointer input: finds the graphics under a point for the event system.
// Disabling it makes the canvas transparent to the pointer.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Math/Math.h"
#include "engine/UI/UiHit.h"

namespace Engine {

class InputHandler final : public Behaviour {
    TESSERA_TYPE(InputHandler);

public:
    // Appends every raycast target under the screen point that blocks raycasts, in draw order.
    void Raycast(Vector2 screenPoint, std::vector<UiHit>& out);
};

}  // namespace Engine
