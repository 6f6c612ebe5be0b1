/*
 * Emit takes the quads that Populate appends in the object's own space and finishes them for the
 * screen with outlines, placement, tint, group opacity and clip.
 */
#include "engine/UI/Graphic.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Outline.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Graphic::Reflect(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color_);
    b.Field("raycastTarget", &Graphic::raycastTarget_);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Emit(const CanvasTree::Node& node, std::vector<ScreenQuad>& out) {
    const std::size_t first = out.size();
    Populate(node.rect, node.pixelScale, out);
    if (out.size() == first) return;
    // Outlines come before the transform, so they work in the object's own units, and the loop
    // below also places and tints the quads they add.
    for (auto* outline : Object()->GetComponents<Outline>())
        if (outline->Enabled()) outline->Apply(out, first);
    for (std::size_t i = first; i < out.size(); ++i) {
        ScreenQuad& q = out[i];
        for (Vector2& c : q.corners) c = Affine::Apply(node.toScreen, c);
        // Group opacity touches alpha only: 0.8 with tint alpha 0.5 and group alpha 0.5 gives 0.2.
        q.color = {q.color.r * tint_.r, q.color.g * tint_.g, q.color.b * tint_.b, q.color.a * tint_.a * node.group.alpha};
        if (node.clipped) {
            q.clipMin = node.clipMin;
            q.clipMax = node.clipMax;
        }
    }
}

}  // namespace Engine
