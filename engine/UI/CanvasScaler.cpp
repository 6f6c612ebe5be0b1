/*
 * Turns a screen size into pixels per canvas unit, from a fixed number or from the screen's ratios
 * to the reference resolution.
 */
#include "engine/UI/CanvasScaler.h"

#include <cmath>

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& b) {
    b.Field("uiScaleMode", &CanvasScaler::mode_);
    b.Field("referenceResolution", &CanvasScaler::referenceResolution_);
    b.Field("matchWidthOrHeight", &CanvasScaler::match_);
    b.Field("scaleFactor", &CanvasScaler::scaleFactor_);
}
TESSERA_CONTENT_NAME(CanvasScaler, "Engine.CanvasScaler");
TESSERA_ENUM_VALUES(CanvasScaler::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1});

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    // A reference side of zero or less can't be divided by, so the constant factor is used, and 1
    // if that isn't positive either.
    if (mode_ == ScaleMode::ConstantPixelSize || referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
        return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    // Blending in log space keeps the factor symmetric: twice as wide and half as tall at 0.5 gives 1.
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution_.y);
    // A 1280 x 1136 screen against 640 x 1136 has logs 1 and 0: match 0 gives 2, match 1 gives 1
    // and 0.5 about 1.41.
    return std::exp2(Math::Lerp(logWidth, logHeight, Math::Clamp01(match_)));
}

}  // namespace Engine
