/*
 * Passes a Node by value down the object tree, so a child starts from its parent's placement,
 * group effect and clip, and siblings can't affect each other. Walk seeds the root from the
 * canvas; Visit then recurses depth first and calls back before it descends. One counter, shared
 * by reference, numbers the nodes in that order.
 */
#include "engine/UI/CanvasTree.h"

#include "engine/Core/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectClip.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {

// The clip is the upright box around the four transformed corners, so a 100 x 100 mask turned by
// 45 degrees clips to about 141 x 141.
void ClipTo(CanvasTree::Node& node) {
    Vector2 min(0), max(0);
    const Vector2 lo = node.rect.Min(), hi = node.rect.Max();
    const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = Affine::Apply(node.toScreen, corners[i]);
        min = i == 0 ? p : glm::min(min, p);
        max = i == 0 ? p : glm::max(max, p);
    }
    if (node.clipped) {
        min = glm::max(min, node.clipMin);
        // The outer max stops the box turning inside out when the two don't overlap: min 50 with
        // max 30 becomes 50 to 50.
        max = glm::max(glm::min(max, node.clipMax), min);
    }
    node.clipped = true;
    node.clipMin = min;
    node.clipMax = max;
}

void Visit(SceneObject& object, CanvasTree::Node node, int& counter,
           const std::function<void(const CanvasTree::Node&)>& visit) {
    node.object = &object;
    node.index = counter++;
    // Clipping comes before the visit, so the mask's own object is clipped along with its
    // children.
    if (auto* mask = object.GetComponent<RectClip>(); mask && mask->Enabled()) ClipTo(node);
    visit(node);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (!child->ActiveSelf()) continue;
        CanvasTree::Node next = node;
        const auto placed = RectTransform::Place(*child, node.rect);
        next.rect = placed.rect;
        // The child's matrix is on the right because a point goes to the parent's space first,
        // then to the screen.
        next.toScreen = node.toScreen * placed.toParent;
        next.group = CanvasGroup::Combine(*child, node.group);
        Visit(*child, next, counter, visit);
    }
}

}  // namespace

void CanvasTree::Walk(Canvas& canvas, const std::function<void(const Node&)>& visit) {
    SceneObject& root = *canvas.Object();
    if (!root.ActiveInHierarchy()) return;
    Node node;
    node.rect = canvas.RootRect();
    node.toScreen = canvas.RootToScreen();
    node.pixelScale = canvas.ScaleFactor();
    // Groups above the canvas count too, so the root has to climb; descendants fold in only their
    // own.
    node.group = CanvasGroup::EffectOn(root);
    int counter = 0;
    Visit(root, node, counter, visit);
}

bool CanvasTree::InsideClip(const Node& node, Vector2 p) {
    if (!node.clipped) return true;
    return p.x >= node.clipMin.x && p.y >= node.clipMin.y && p.x <= node.clipMax.x && p.y <= node.clipMax.y;
}

}  // namespace Engine
