// Draws offset copies of its graphic's quads beneath them in one colour, as a border around text or images.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Math/Math.h"
#include "engine/Render/ScreenQuad.h"

namespace Engine {

class Outline final : public Behaviour {
    TESSERA_TYPE(Outline);

public:
    const Color& EffectColor() const { return effectColor_; }
    void SetEffectColor(const Color& c) { effectColor_ = c; }
    // Offset in canvas units; the copies sit at (±x, ±y).
    Vector2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d) { effectDistance_ = d; }
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; }

    // Puts the copies of quads [first, end) in front of them (so they draw beneath), in local space.
    void Apply(std::vector<ScreenQuad>& quads, std::size_t first) const;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace Engine
