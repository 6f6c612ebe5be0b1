// Implemented by components that take pointer events from the event system. An event goes to the
// nearest active and enabled handler of that event, starting at the topmost graphic's object and going up.
#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

enum class PointerEvent : unsigned {
    Down = 1 << 0,
    Up = 1 << 1,
    Click = 1 << 2,
    InitializeDrag = 1 << 3,
    BeginDrag = 1 << 4,
    Drag = 1 << 5,
    EndDrag = 1 << 6,
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // The events this handler takes, as a mask of PointerEvent bits.
    virtual unsigned HandledPointerEvents() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

constexpr unsigned operator|(PointerEvent a, PointerEvent b) {
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr unsigned operator|(unsigned a, PointerEvent b) { return a | static_cast<unsigned>(b); }

}  // namespace Engine
