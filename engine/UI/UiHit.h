// One graphic under a screen point, as found by a canvas's input handler.
#pragma once

namespace Engine {

class Graphic;
class Canvas;
class SceneObject;

struct UiHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;   // of the canvas
    int canvasRank = 0;     // canvases of equal order: later-enabled draws on top
    int drawIndex = 0;      // position in the canvas's draw order
};

}  // namespace Engine
