/*
 * Draws one quad for the rectangle, cutting its corners and texture coordinates together when only
 * part is filled. The picture is loaded from the sprite path when first needed and then kept, so
 * asking for a preferred size can trigger the load too.
 */
#include "engine/UI/Image.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/RenderService.h"

namespace Engine {

void Image::Reflect(TypeBuilder<Image>& b) {
    b.Base<Graphic>();
    b.Field("texture", &Image::texture_);
    b.Field("sprite", &Image::sprite_);
    b.Field("fillMethod", &Image::fillMethod_);
    b.Field("fillAmount", &Image::fillAmount_);
    b.Field("fillOrigin", &Image::fillOrigin_);
}
TESSERA_CONTENT_NAME(Image, "Engine.Image");
TESSERA_FILE_FIELD(Image, "sprite", Picture);
TESSERA_ENUM_VALUES(Image::FillMethod, {"None", 0}, {"Horizontal", 1}, {"Vertical", 2});

const Texture* Image::GetTexture() const {
    // Without a current runtime nothing is loaded, and the next call tries again.
    if (!texture_ && !sprite_.empty())
        if (auto* runtime = Runtime::Current()) texture_ = RenderService::Of(*runtime).LoadTexture(sprite_);
    return texture_.Get();
}

float Image::PreferredWidth() const {
    const Texture* t = GetTexture();
    return t ? static_cast<float>(t->Width()) : -1;
}
float Image::PreferredHeight() const {
    const Texture* t = GetTexture();
    return t ? static_cast<float>(t->Height()) : -1;
}

void Image::Populate(const Rect& rect, float, std::vector<ScreenQuad>& out) {
    Vector2 min = rect.Min(), max = rect.Max();
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    if (fillMethod_ != FillMethod::None) {
        // Clamped here as well as in the setter, because reflection binds the field directly.
        const float amount = Math::Clamp01(fillAmount_);
        if (amount <= 0) return;
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        // The picture is cropped, not squeezed: for x from 0 to 200 and amount 0.25, origin 0
        // shows 0 to 50 with u up to 0.25, and any other origin shows 150 to 200 with u from 0.75.
        if (fillOrigin_ == 0) {
            max[axis] = min[axis] + (max[axis] - min[axis]) * amount;
            uvMax[axis] = amount;
        } else {
            min[axis] = max[axis] - (max[axis] - min[axis]) * amount;
            uvMin[axis] = 1 - amount;
        }
    }
    ScreenQuad q = ScreenQuad::Rect(min, max, color_, GetTexture());
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    out.push_back(q);
}

}  // namespace Engine
