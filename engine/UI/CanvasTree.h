// Walks a canvas's active objects in draw order (parents before children, earlier siblings first) with
// the placement, group settings and clipping each one inherits.
#pragma once

#include <functional>

#include <glm/mat3x3.hpp>

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Rect.h"

namespace Engine {

class Canvas;
class SceneObject;

class CanvasTree {
public:
    struct Node {
        SceneObject* object = nullptr;
        Rect rect;                    // around the pivot, in the object's own space
        glm::mat3 toScreen{1.0f};     // own space to screen pixels
        CanvasGroup::Effect group;    // combined group settings
        float pixelScale = 1;         // canvas units to pixels
        bool clipped = false;         // clip rectangle in screen pixels when set
        Vector2 clipMin{0, 0}, clipMax{0, 0};
        int index = 0;                // position in draw order
    };

    static void Walk(Canvas& canvas, const std::function<void(const Node&)>& visit);
    // True when the screen point passes the node's clip rectangle.
    static bool InsideClip(const Node& node, Vector2 screenPoint);
};

}  // namespace Engine
