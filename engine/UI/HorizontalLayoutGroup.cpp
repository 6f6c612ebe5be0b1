/*
 * Lays out a row in two passes: the first measures each child and adds up the row's width, the
 * second writes anchors, size and position to each child's RectTransform. The sizes must all be
 * known before the first child is placed, since spare room and alignment depend on the total.
 */
#include "engine/UI/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& b) {
    b.Field("padding", &HorizontalLayoutGroup::padding_);
    b.Field("spacing", &HorizontalLayoutGroup::spacing_);
    b.Field("childAlignment", &HorizontalLayoutGroup::childAlignment_);
    b.Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth_);
    b.Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight_);
    b.Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth_);
    b.Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight_);
}
TESSERA_CONTENT_NAME(HorizontalLayoutGroup, "Engine.HorizontalLayoutGroup");

namespace {

// A child's preferred size along one axis: the largest preferred size of its graphics, else its own size.
float Preferred(const RectTransform& child, int axis, const Rect& parentRect) {
    // Starts at -1 so that a preferred size of 0 still counts as an answer; only when no enabled
    // graphic has one is the child's own size used.
    float best = -1;
    for (auto* g : child.Object()->GetComponents<Graphic>())
        if (g->Enabled()) best = std::max(best, axis == 0 ? g->PreferredWidth() : g->PreferredHeight());
    if (best >= 0) return best;
    return RectTransform::Place(*child.Object(), parentRect).rect.Size()[axis];
}

}  // namespace

void HorizontalLayoutGroup::Apply() {
    if (auto* rt = GetComponent<RectTransform>()) Apply(rt->Rect());
}

void HorizontalLayoutGroup::Apply(const Rect& rect) {
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < Object()->ChildCount(); ++i) {
        SceneObject* c = Object()->Child(i);
        // Inactive children, and those without a RectTransform, take no room and no spacing.
        if (!c->ActiveSelf()) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) children.push_back(rt);
    }
    // Also keeps size() - 1 below from wrapping round to a huge unsigned number.
    if (children.empty()) return;

    const float innerWidth = rect.width - padding_.Horizontal();
    const float innerHeight = rect.height - padding_.Vertical();
    std::vector<Vector2> sizes;
    float total = spacing_ * static_cast<float>(children.size() - 1);
    for (auto* child : children) {
        const Vector2 own = RectTransform::Place(*child->Object(), rect).rect.Size();
        Vector2 size = own;
        if (childControlWidth_) size.x = Preferred(*child, 0, rect);
        if (childControlHeight_)
            size.y = childForceExpandHeight_ ? innerHeight : std::min(Preferred(*child, 1, rect), innerHeight);
        sizes.push_back(size);
        total += size.x;
    }
    // The spare room is split evenly, not by size: 300 inside, a total of 240 and 3 children make
    // each 20 wider. The row then fills the width, so alignment no longer shifts it.
    if (childControlWidth_ && childForceExpandWidth_ && total < innerWidth) {
        const float extra = (innerWidth - total) / static_cast<float>(children.size());
        for (Vector2& s : sizes) s.x += extra;
        total = innerWidth;
    }

    // With alignY 0.5, a child of height 40 in an inner height of 100 sits 30 below the top
    // padding.
    const float alignX = Anchor::Horizontal(childAlignment_), alignY = Anchor::Vertical(childAlignment_);
    // A row wider than the inner width makes the difference negative, so with alignX 0.5 it
    // overhangs both sides equally.
    float x = padding_.left + (innerWidth - total) * alignX;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const Vector2 size = sizes[i];
        // Children hang from the parent's top-left corner, as a row reads.
        const float top = -padding_.top - (innerHeight - size.y) * (1 - alignY);
        // With both anchors on one point the size delta is the child's whole size, whatever the
        // parent's.
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(size);
        const Vector2 pivot = child->Pivot();
        // The anchored position is that of the pivot, not of a corner: x 10, width 100 and pivot
        // 0.5 give 60.
        child->SetAnchoredPosition({x + pivot.x * size.x, top - (1 - pivot.y) * size.y});
        x += size.x + spacing_;
    }
}

}  // namespace Engine
