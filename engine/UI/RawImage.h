// A texture drawn through a chosen rectangle of its coordinates (0..1), for scrolling or cropped pictures.
#pragma once

#include "engine/Core/Ref.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Graphic.h"

namespace Engine {

class RawImage final : public Graphic {
    TESSERA_TYPE(RawImage);

public:
    const Texture* GetTexture() const { return texture_.Get(); }
    void SetTexture(const Texture* texture) { texture_ = const_cast<Texture*>(texture); }
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r) { uvRect_ = r; }

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void Populate(const Rect& rect, float pixelScale, std::vector<ScreenQuad>& out) override;

private:
    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine
