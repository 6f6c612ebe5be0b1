/*
 * Copies a graphic's quads to four diagonal offsets, recolours them and inserts them ahead of the
 * originals.
 */
#include "engine/UI/Outline.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void Outline::Reflect(TypeBuilder<Outline>& b) {
    b.Field("effectColor", &Outline::effectColor_);
    b.Field("effectDistance", &Outline::effectDistance_);
    b.Field("useGraphicAlpha", &Outline::useGraphicAlpha_);
}
TESSERA_CONTENT_NAME(Outline, "Engine.Outline");

void Outline::Apply(std::vector<ScreenQuad>& quads, std::size_t first) const {
    const std::vector<ScreenQuad> originals(quads.begin() + static_cast<std::ptrdiff_t>(first), quads.end());
    const Vector2 d = effectDistance_;
    // All sign pairs are used, so a distance of (1, -1) gives the same four places as (1, 1).
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    std::vector<ScreenQuad> copies;
    copies.reserve(originals.size() * 4);
    for (const Vector2& offset : offsets)
        for (ScreenQuad q : originals) {
            for (Vector2& c : q.corners) c += offset;
            // An effect alpha of 0.5 on a quad of alpha 0.8 gives 0.4, so the outline fades with
            // its graphic.
            const float alpha = useGraphicAlpha_ ? effectColor_.a * q.color.a : effectColor_.a;
            q.color = {effectColor_.r, effectColor_.g, effectColor_.b, alpha};
            copies.push_back(q);
        }
    // Quads before `first` keep their places.
    quads.insert(quads.begin() + static_cast<std::ptrdiff_t>(first), copies.begin(), copies.end());
}

}  // namespace Engine
