// Padding in canvas units on each side of a rectangle.
#pragma once

#include "engine/Assets/Reflect.h"

namespace Engine {

struct RectOffset {
    TESSERA_TYPE(RectOffset);

    float left = 0, right = 0, top = 0, bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

}  // namespace Engine
