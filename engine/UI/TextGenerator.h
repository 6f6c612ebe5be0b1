// Lays UTF-8 text out in a rectangle: line breaks (spaces, and between Japanese or Chinese characters),
// alignment, line spacing, and glyph quads from a font's atlas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Render/ScreenQuad.h"
#include "engine/UI/Rect.h"
#include "engine/UI/TextAnchor.h"

namespace Engine {

class Font;

struct TextSettings {
    int fontSize = 14;      // canvas units
    float pixelScale = 1;   // canvas units to pixels: glyphs are rasterised at fontSize x pixelScale
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;       // break lines at the rectangle's width
    bool truncate = false;  // drop lines that end below the rectangle
};

class TextGenerator {
public:
    struct Line {
        std::size_t begin = 0, end = 0;  // code points [begin, end)
        float width = 0;                 // without trailing spaces, canvas units
    };

    static std::u32string DecodeUtf8(std::string_view text);
    // Lines of `text`, broken at newlines and, when maxWidth > 0, where they would pass maxWidth.
    static std::vector<Line> BreakLines(Font& font, const std::u32string& text, const TextSettings& settings,
                                        float maxWidth);
    // Appends white glyph quads in the rectangle's space.
    static void Generate(Font& font, const std::u32string& text, const TextSettings& settings, const Rect& rect,
                         std::vector<ScreenQuad>& out);
    // The width of the longest line when nothing wraps.
    static float PreferredWidth(Font& font, const std::u32string& text, const TextSettings& settings);
    // The height of the lines wrapped at `wrapWidth` (no wrapping when it is 0 or below).
    static float PreferredHeight(Font& font, const std::u32string& text, const TextSettings& settings,
                                 float wrapWidth);
    static int PixelSize(const TextSettings& settings);
};

}  // namespace Engine
