// A tinted rectangle, plain or textured, optionally filled only in part along one axis.
#pragma once

#include <string>

#include "engine/Core/Ref.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Graphic.h"

namespace Engine {

class Image final : public Graphic {
    TESSERA_TYPE(Image);

public:
    enum class FillMethod { None, Horizontal, Vertical };

    // The picture: a texture set in code, else the picture file named by the sprite path, loaded when first drawn.
    const Texture* GetTexture() const;
    void SetTexture(const Texture* texture) {
        texture_ = const_cast<Texture*>(texture);
        sprite_.clear();
    }
    // A picture under the content folder by path without extension ("Textures/UI/Button").
    const std::string& SpritePath() const { return sprite_; }
    void SetSpritePath(std::string path) {
        sprite_ = std::move(path);
        texture_ = nullptr;
    }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // 0..1 of the rectangle shown, from the left (or bottom) edge, or from the right (or top) with origin 1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Math::Clamp01(amount); }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void Populate(const Rect& rect, float pixelScale, std::vector<ScreenQuad>& out) override;

private:
    mutable Ref<Texture> texture_;
    std::string sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
};

}  // namespace Engine
