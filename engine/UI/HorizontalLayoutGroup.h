// Places the active children of its object in a row, left to right: padding, spacing, alignment of the
// row and of each child across it, and optionally the children's sizes.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectOffset.h"
#include "engine/UI/TextAnchor.h"

namespace Engine {

class HorizontalLayoutGroup final : public Behaviour {
    TESSERA_TYPE(HorizontalLayoutGroup);

public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { padding_ = p; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }
    // When on, a child's width (height) becomes its preferred one: a text's or image's, else its own.
    bool ChildControlWidth() const { return childControlWidth_; }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlWidth(bool on) { childControlWidth_ = on; }
    void SetChildControlHeight(bool on) { childControlHeight_ = on; }
    // With size control on: children share the room left in the row (fill the height).
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandWidth(bool on) { childForceExpandWidth_ = on; }
    void SetChildForceExpandHeight(bool on) { childForceExpandHeight_ = on; }

    // Positions (and sizes) the children inside the object's rectangle `rect` (its own space).
    // Canvases call it before drawing and input routing.
    void Apply(const Rect& rect);
    // Applies with the object's current rectangle.
    void Apply();

private:
    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = false;
    bool childForceExpandHeight_ = false;
};

}  // namespace Engine
