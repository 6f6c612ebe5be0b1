// How a canvas maps its units to screen pixels: a constant factor, or a factor that fits a reference
// resolution by blending the width and height ratios.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Math/Math.h"

namespace Engine {

class CanvasScaler final : public Behaviour {
    TESSERA_TYPE(CanvasScaler);

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m) { mode_ = m; }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    // 0 fits the width, 1 the height; between them the ratios blend logarithmically.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = Math::Clamp01(m); }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s; }

    // Canvas units to pixels for a screen of this size.
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{640, 1136};
    float match_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace Engine
