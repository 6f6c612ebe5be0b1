// A text label drawn from FreeType glyphs: UTF-8 content, size, alignment, line spacing and wrapping,
// with preferred sizes for fitting its rectangle to its content.
#pragma once

#include <cstdint>
#include <string>

#include "engine/UI/Graphic.h"
#include "engine/UI/TextAnchor.h"
#include "engine/UI/TextGenerator.h"

namespace Engine {

class Font;

class Text final : public Graphic {
    TESSERA_TYPE(Text);

public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // A font file (absolute, or relative to the content folder); empty means the default font.
    const std::string& FontFile() const { return font_; }
    void SetFontFile(std::string file) { font_ = std::move(file); }
    // Without a font file, panel and popup titles draw in the interface's title face (the "ui" setting
    // "titleFont", a proportional one) instead of the default font.
    bool TitleFace() const { return titleFace_; }
    void SetTitleFace(bool on) { titleFace_ = on; }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o) { horizontalOverflow_ = o; }
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow o) { verticalOverflow_ = o; }

    // Canvas units: the longest line unwrapped, and the height of the lines wrapped at the current width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // The font the text draws with (null when it cannot be opened).
    Font* GetFont() const;

protected:
    void Populate(const Rect& rect, float pixelScale, std::vector<ScreenQuad>& out) override;

private:
    TextSettings Settings(float pixelScale) const;
    float PixelScale() const;

    std::string text_;
    std::string font_;
    bool titleFace_ = false;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Overflow;

    // The last layout, kept while nothing that shapes it changes.
    struct Cache {
        std::string text;
        const Font* font = nullptr;
        std::uint64_t generation = 0;
        int pixelSize = 0, fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0;
        bool wrap = false, truncate = false;
        Rect rect;
        std::vector<ScreenQuad> quads;
        bool valid = false;
    };
    Cache cache_;
};

}  // namespace Engine
