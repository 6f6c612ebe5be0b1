// The base of everything a canvas draws: a colour, a switch for pointer hits, and the quads it makes
// in its own rectangle.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Math/Math.h"
#include "engine/Render/ScreenQuad.h"
#include "engine/Core/IAlphaTarget.h"
#include "engine/UI/CanvasTree.h"
#include "engine/UI/Rect.h"

namespace Engine {

class RectTransform;

class Graphic : public Behaviour, public IAlphaTarget {
    TESSERA_TYPE(Graphic);

public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float Alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override { color_.a = alpha; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Multiplied into the colour when drawn, apart from the designer colour; buttons put their state
    // colours here.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    // Sizes a layout group gives the graphic when it controls child sizes; negative when it has none.
    virtual float PreferredWidth() const { return -1; }
    virtual float PreferredHeight() const { return -1; }

    // Whether a point of the object's own space hits the graphic.
    virtual bool HitTest(Vector2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

    // Appends the graphic's quads for one visited node, in screen pixels, with group alpha, tint,
    // effects and clipping applied.
    void Emit(const CanvasTree::Node& node, std::vector<ScreenQuad>& out);

    RectTransform* GetRectTransform() const;

protected:
    // Appends quads in the object's own space (canvas units), coloured with the graphic's colour.
    // `pixelScale` is canvas units to pixels, for graphics that rasterise.
    virtual void Populate(const Rect& rect, float pixelScale, std::vector<ScreenQuad>& out) = 0;

    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;

private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace Engine
