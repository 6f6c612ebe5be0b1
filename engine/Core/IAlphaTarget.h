// Anything with an opacity a fade tween can drive (interface groups, materials, sprites).
#pragma once

namespace Engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace Engine
