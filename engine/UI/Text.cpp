/*
 * Turns a label's string and style into coloured glyph quads and reports the size the label would
 * like to have. The fields are packed into a TextSettings, the font comes from the runtime's font
 * library, and TextGenerator does the measuring and layout. Populate keeps the last layout and
 * reuses it until an input that shapes it changes, while the colour is applied on each call.
 */
#include "engine/UI/Text.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Font.h"
#include "engine/UI/FontLibrary.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Text::Reflect(TypeBuilder<Text>& b) {
    b.Base<Graphic>();
    b.Field("text", &Text::text_);
    b.Field("font", &Text::font_);
    b.Field("titleFace", &Text::titleFace_);
    b.Field("fontSize", &Text::fontSize_);
    b.Field("alignment", &Text::alignment_);
    b.Field("lineSpacing", &Text::lineSpacing_);
    b.Field("horizontalOverflow", &Text::horizontalOverflow_);
    b.Field("verticalOverflow", &Text::verticalOverflow_);
}
TESSERA_CONTENT_NAME(Text, "Engine.Text");
// These numbers are also arithmetic: Anchor::Horizontal and Anchor::Vertical take the column and
// row from the value by dividing by 3.
TESSERA_ENUM_VALUES(TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                    {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});
TESSERA_ENUM_VALUES(Text::HorizontalOverflow, {"Wrap", 0}, {"Overflow", 1});
TESSERA_ENUM_VALUES(Text::VerticalOverflow, {"Truncate", 0}, {"Overflow", 1});

Font* Text::GetFont() const {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    FontLibrary& fonts = runtime->Service<FontLibrary>();
    // A font file set on the label wins over the title face. With neither, the empty name goes to
    // the library.
    return fonts.Get(font_.empty() && titleFace_ ? fonts.TitleFile() : font_);
}

TextSettings Text::Settings(float pixelScale) const {
    TextSettings s;
    s.fontSize = fontSize_;
    s.pixelScale = pixelScale;
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.wrap = horizontalOverflow_ == HorizontalOverflow::Wrap;
    s.truncate = verticalOverflow_ == VerticalOverflow::Truncate;
    return s;
}

float Text::PixelScale() const {
    const Canvas* root = nullptr;
    // The walk does not stop at the first canvas: the last one found is the topmost, so text under
    // nested canvases takes the root's scale. With no canvas at all the scale is 1.
    for (const SceneObject* o = Object(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
    return root ? root->ScaleFactor() : 1.0f;
}

float Text::PreferredWidth() const {
    Font* font = GetFont();
    if (!font || fontSize_ <= 0) return 0;
    return TextGenerator::PreferredWidth(*font, TextGenerator::DecodeUtf8(text_), Settings(PixelScale()));
}

float Text::PreferredHeight() const {
    Font* font = GetFont();
    if (!font || fontSize_ <= 0) return 0;
    const TextSettings s = Settings(PixelScale());
    // A width of 0 means no wrapping to the generator. When wrapping is on, the height depends on
    // the rectangle's current width, so a layout must settle the width before asking for the
    // height.
    float wrapWidth = 0;
    if (s.wrap)
        if (auto* rt = GetRectTransform()) wrapWidth = rt->Rect().width;
    return TextGenerator::PreferredHeight(*font, TextGenerator::DecodeUtf8(text_), s, wrapWidth);
}

void Text::Populate(const Rect& rect, float pixelScale, std::vector<ScreenQuad>& out) {
    Font* font = GetFont();
    if (!font || text_.empty() || fontSize_ <= 0) return;
    const TextSettings s = Settings(pixelScale);
    const int pixelSize = TextGenerator::PixelSize(s);
    Cache& c = cache_;
    // Each input that shapes the quads is compared. The atlas generation is among them because
    // texture coordinates are fractions of the atlas size, and the pixel size because a new canvas
    // scale calls for glyphs rasterised afresh. A new field that affects layout must be added here
    // and to Cache.
    if (!c.valid || c.text != text_ || c.font != font || c.generation != font->AtlasGeneration() ||
        c.pixelSize != pixelSize || c.fontSize != fontSize_ || c.alignment != alignment_ ||
        c.lineSpacing != lineSpacing_ || c.wrap != s.wrap || c.truncate != s.truncate || !(c.rect == rect)) {
        c.quads.clear();
        TextGenerator::Generate(*font, TextGenerator::DecodeUtf8(text_), s, rect, c.quads);
        // Laying out may have grown the atlas; the generation after it is the one these coordinates match.
        c = {text_, font, font->AtlasGeneration(), pixelSize, fontSize_, alignment_, lineSpacing_, s.wrap,
             s.truncate, rect, std::move(c.quads), true};
    }
    for (ScreenQuad q : c.quads) {
        // The cached quads stay white and only the copies are tinted, so a colour fade needs no
        // new layout.
        q.color = color_;
        out.push_back(q);
    }
}

}  // namespace Engine
