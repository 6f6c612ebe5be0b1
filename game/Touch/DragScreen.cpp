/*
 * Makes drag points straight from pixels; no hit test is made, so a press anywhere yields a start
 * point.
 */
#include "game/Touch/DragScreen.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Input/Pointer.h"

namespace Tessera::Touch {

TESSERA_REGISTER(DragScreen);
TESSERA_CONTENT_NAME(DragScreen, "Touch.DragScreen");

Engine::Vector3 DragScreen::Point(const Engine::Pointer& pointer) {
    const Engine::Vector2& px = pointer.Position();
    // Pixel (640, 360) gives (6.4, 3.6, 0).
    return {px.x * 0.01f, px.y * 0.01f, 0.0f};
}

}  // namespace Tessera::Touch
