/*
 * Brings the canvas layout up to date, then walks its nodes, taking the screen point into each
 * node's own space to test the graphics there. Both this component and its canvas must be active
 * and enabled.
 */
#include "engine/UI/InputHandler.h"

#include <cmath>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasTree.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

TESSERA_REGISTER(InputHandler);
TESSERA_CONTENT_NAME(InputHandler, "Engine.InputHandler");

void InputHandler::Raycast(Vector2 screenPoint, std::vector<UiHit>& out) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return;
    canvas->ApplyLayout();
    CanvasTree::Walk(*canvas, [&](const CanvasTree::Node& node) {
        // The callback returns nothing, so a return skips this node without telling the walk to
        // stop.
        if (!node.group.blocksRaycasts || !CanvasTree::InsideClip(node, screenPoint)) return;
        // A collapsed element (zero scale) has no inside.
        if (std::abs(glm::determinant(node.toScreen)) < 1e-12f) return;
        const Vector2 local = Affine::Apply(glm::inverse(node.toScreen), screenPoint);
        for (Graphic* g : node.object->GetComponents<Graphic>()) {
            if (!g->Enabled() || !g->RaycastTarget() || !g->HitTest(local, node.rect)) continue;
            out.push_back({g, node.object, canvas, canvas->SortingOrder(), 0, node.index});
            // One hit per node at most, even when several of its graphics contain the point.
            return;
        }
    });
}

}  // namespace Engine
