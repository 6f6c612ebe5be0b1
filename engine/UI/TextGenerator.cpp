/*
 * Converts UTF-8 to code points, breaks them into lines and places a textured quad for each
 * visible glyph. Generate and the preferred-size functions share BreakLines and the height
 * helpers, so a measured size agrees with what is drawn. Glyphs are measured in whole pixel sizes
 * and scaled back to canvas units, which are the units of the rectangles and widths passed in. The
 * y axis points up, so lines are placed from the top of the block downwards.
 */
#include "engine/UI/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/Render/Texture.h"
#include "engine/UI/Font.h"

namespace Engine {

namespace {

// Newline is left out on purpose: BreakLines treats it as a forced break, whereas these characters
// may hang past the line's end.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Scripts written without spaces: a line may break between any two of their characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing marks and small kana stay with the character before them; opening brackets with the one after.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view marks =
        U"、。，．・：；？！ー〜」』）］｝〉》】ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々,.!?:;)]}";
    return marks.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view marks = U"「『（［｛〈《【([{";
    return marks.find(c) != std::u32string_view::npos;
}

bool CanBreakBetween(char32_t a, char32_t b) {
    // The prohibitions come first, so they hold even between two CJK characters. After that one
    // CJK side is enough, and a line may break between an ideograph and a Latin letter.
    if (NoBreakBefore(b) || NoBreakAfter(a)) return false;
    return IsCjk(a) || IsCjk(b);
}

struct Scale {
    int pixelSize;
    float unitsPerPixel;  // canvas units per rasterised pixel
};

Scale ScaleOf(const TextSettings& s) {
    const int px = TextGenerator::PixelSize(s);
    // Dividing by the rounded size cancels the rounding. Size 15 at scale 1.5 is rasterised at 23
    // pixels, and 15 / 23 units per pixel brings the text back to 15 canvas units.
    return {px, s.fontSize > 0 ? static_cast<float>(s.fontSize) / static_cast<float>(px) : 0.0f};
}

float LineAdvance(Font& font, const TextSettings& s) {
    const Scale sc = ScaleOf(s);
    return font.GetMetrics(sc.pixelSize).lineHeight * sc.unitsPerPixel * s.lineSpacing;
}

// Line spacing stretches only the gaps between lines, not the first line. Three lines of height 20
// at spacing 1.5 take 20 + 2 * 30 = 80.
float BlockHeight(Font& font, const TextSettings& s, std::size_t lines) {
    // With no lines, the unsigned subtraction below would wrap round to a huge number.
    if (lines == 0) return 0;
    const Scale sc = ScaleOf(s);
    const float lineHeight = font.GetMetrics(sc.pixelSize).lineHeight * sc.unitsPerPixel;
    return lineHeight + static_cast<float>(lines - 1) * lineHeight * s.lineSpacing;
}

}  // namespace

int TextGenerator::PixelSize(const TextSettings& s) {
    // The minimum of 1 keeps ScaleOf from dividing by zero when a small size and scale round to 0.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(s.fontSize) * s.pixelScale)));
}

std::u32string TextGenerator::DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each step consumes at least one byte per code point, so the byte count is an upper bound.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many bytes follow. A continuation byte in lead
        // position, or a value of 0xF8 and above, gives -1 and is treated as malformed.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 0x2) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte. A
            // lone E3 81 at the end yields two replacement characters.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Scans each line greedily, remembering the last place where it may break. With characters 10 wide
// and a width of 50, "aaa bbb" overflows at the second b, goes back to the break after the space,
// and gives "aaa" with width 30, then "bbb".
std::vector<TextGenerator::Line> TextGenerator::BreakLines(Font& font, const std::u32string& text,
                                                           const TextSettings& settings, float maxWidth) {
    std::vector<Line> lines;
    const std::size_t n = text.size();
    if (n == 0) return lines;
    const Scale sc = ScaleOf(settings);
    std::vector<float> advance(n);
    for (std::size_t i = 0; i < n; ++i)
        advance[i] = text[i] == U'\n' ? 0 : font.GetGlyph(text[i], sc.pixelSize).advance * sc.unitsPerPixel;
    const bool wrap = maxWidth > 0;
    // A little slack so that a line measured as exactly the width still fits.
    const float limit = maxWidth + 1e-3f;

    std::size_t begin = 0;
    while (true) {
        float width = 0;
        // The starting value n + 1 for next means the text ran out. It differs from n, which a
        // final newline leaves behind: that runs the loop once more and adds an empty last line,
        // so "ab\n" has two lines.
        std::size_t i = begin, lastBreak = 0, end = n, next = n + 1;
        bool soft = false;
        for (;; ++i) {
            if (i == n) break;
            if (text[i] == U'\n') {
                end = i;
                next = i + 1;
                break;
            }
            // Spaces never start a new line, however far they overhang. The test i > begin gives
            // each line at least one character, without which a width narrower than a glyph would
            // loop forever.
            if (wrap && i > begin && !IsSpace(text[i]) && width + advance[i] > limit) {
                // A word longer than the line has no earlier break and is cut at the current
                // character.
                end = next = lastBreak > begin ? lastBreak : i;
                soft = true;
                break;
            }
            width += advance[i];
            if (IsSpace(text[i]) || (i + 1 < n && CanBreakBetween(text[i], text[i + 1]))) lastBreak = i + 1;
        }
        // Trailing spaces are left out of the width, so they do not push centred or right-aligned
        // text aside, but they remain within the line's range.
        std::size_t trimmed = end;
        while (trimmed > begin && IsSpace(text[trimmed - 1])) --trimmed;
        float w = 0;
        for (std::size_t k = begin; k < trimmed; ++k) w += advance[k];
        lines.push_back({begin, end, w});
        if (next > n) break;
        if (soft)
            while (next < n && IsSpace(text[next])) ++next;
        begin = next;
        if (begin == n && soft) break;
    }
    return lines;
}

void TextGenerator::Generate(Font& font, const std::u32string& text, const TextSettings& settings, const Rect& rect,
                             std::vector<ScreenQuad>& out) {
    if (settings.fontSize <= 0) return;
    const auto lines = BreakLines(font, text, settings, settings.wrap ? rect.width : 0);
    if (lines.empty()) return;
    const Scale sc = ScaleOf(settings);
    const Font::Metrics m = font.GetMetrics(sc.pixelSize);
    const float ascender = m.ascender * sc.unitsPerPixel;
    const float lineAdvance = LineAdvance(font, settings);
    const float blockHeight = BlockHeight(font, settings, lines.size());
    const float h = Anchor::Horizontal(settings.alignment), v = Anchor::Vertical(settings.alignment);
    // The anchor shares out the free height. For a rectangle from 0 to 100 and a block of 40, the
    // middle anchor gives 40 + 60 * 0.5 = 70, so the block spans 30 to 70. A block that is too
    // tall makes the free height negative and spills over by the same shares.
    const float top = rect.y + blockHeight + (rect.height - blockHeight) * v;

    const Texture& atlas = font.Atlas();
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float baseline = top - ascender - static_cast<float>(li) * lineAdvance;
        // The descender is added because it is negative below the baseline. The small tolerance
        // keeps a line that fits exactly from being lost to rounding.
        if (settings.truncate && baseline + m.descender * sc.unitsPerPixel < rect.y - 1e-3f) break;
        // In a width of 100, a centred line of 60 starts 20 in.
        float pen = rect.x + (rect.width - line.width) * h;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph g = font.GetGlyph(text[i], sc.pixelSize);
            // A glyph without a bitmap draws nothing but still advances the pen below.
            if (g.width > 0 && g.height > 0) {
                const float k = sc.unitsPerPixel;
                const Vector2 min{pen + static_cast<float>(g.bearingX) * k,
                                  baseline + static_cast<float>(g.bearingY - g.height) * k};
                const Vector2 max = min + Vector2(static_cast<float>(g.width), static_cast<float>(g.height)) * k;
                ScreenQuad q = ScreenQuad::Rect(min, max, Color{1, 1, 1, 1}, &atlas);
                // Read after GetGlyph, because fetching a glyph may grow the atlas and change the
                // size these fractions refer to.
                const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
                q.uvMin = {static_cast<float>(g.atlasX) / aw, static_cast<float>(g.atlasY) / ah};
                q.uvMax = {static_cast<float>(g.atlasX + g.width) / aw, static_cast<float>(g.atlasY + g.height) / ah};
                out.push_back(q);
            }
            pen += g.advance * sc.unitsPerPixel;
        }
    }
}

float TextGenerator::PreferredWidth(Font& font, const std::u32string& text, const TextSettings& settings) {
    float width = 0;
    // A maximum width of 0 turns wrapping off, so only newlines separate the lines.
    for (const Line& line : BreakLines(font, text, settings, 0)) width = std::max(width, line.width);
    return width;
}

float TextGenerator::PreferredHeight(Font& font, const std::u32string& text, const TextSettings& settings,
                                     float wrapWidth) {
    // Only the number of lines matters here, so empty text has height 0 while an empty line
    // between newlines counts in full.
    return BlockHeight(font, settings, BreakLines(font, text, settings, wrapWidth).size());
}

}  // namespace Engine
