/*
 * Draws the whole rectangle as one quad and lets the coordinate rectangle choose which part of the
 * texture it shows.
 */
#include "engine/UI/RawImage.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void RawImage::Reflect(TypeBuilder<RawImage>& b) {
    b.Base<Graphic>();
    b.Field("texture", &RawImage::texture_);
    b.Field("uvRect", &RawImage::uvRect_);
}
TESSERA_CONTENT_NAME(RawImage, "Engine.RawImage");

// Measures just the part shown: a texture 256 wide with a coordinate width of 0.5 prefers 128.
float RawImage::PreferredWidth() const { return texture_ ? texture_->Width() * uvRect_.width : -1; }
float RawImage::PreferredHeight() const { return texture_ ? texture_->Height() * uvRect_.height : -1; }

void RawImage::Populate(const Rect& rect, float, std::vector<ScreenQuad>& out) {
    ScreenQuad q = ScreenQuad::Rect(rect.Min(), rect.Max(), color_, texture_.Get());
    q.uvMin = uvRect_.Min();
    q.uvMax = uvRect_.Max();
    out.push_back(q);
}

}  // namespace Engine
