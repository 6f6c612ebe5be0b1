// Clips the drawing and the pointer hits of everything below its object to its rectangle.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Engine {

class RectClip final : public Behaviour {
    TESSERA_TYPE(RectClip);
};

}  // namespace Engine
