// What the event system tells a handler about the pointer it is routing.
#pragma once

#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace Engine {

class SceneObject;

struct PointerEventData {
    Vector2 position{0, 0};       // screen pixels, origin bottom-left
    Vector2 pressPosition{0, 0};  // where the current press began
    Vector2 delta{0, 0};          // movement since the last event of this press
    Ref<SceneObject> pressRaycast;  // the topmost graphic's object at the press
    Ref<SceneObject> pointerPress;  // the object that took the press
    Ref<SceneObject> pointerDrag;   // the object that takes drag events
    bool dragging = false;
    // Still a click candidate: released on the pressed object and never moved beyond the drag threshold.
    bool eligibleForClick = false;
};

}  // namespace Engine
