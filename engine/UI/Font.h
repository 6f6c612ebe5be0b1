// A font file opened with FreeType: glyphs rasterised on demand, per pixel size, into one shared atlas
// texture (white, coverage in alpha).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Texture;

class Font {
public:
    // Pixel measures of one glyph at one size, and where its bitmap sits in the atlas (rows bottom-up).
    struct Glyph {
        int width = 0, height = 0;
        int bearingX = 0, bearingY = 0;  // from the pen to the bitmap's left and top edges
        float advance = 0;
        int atlasX = 0, atlasY = 0;
    };
    struct Metrics {
        float ascender = 0;   // above the baseline
        float descender = 0;  // below it (negative)
        float lineHeight = 0;
    };

    // Opens a font file; throws std::runtime_error naming the file when FreeType cannot read it.
    explicit Font(const std::string& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& File() const;
    bool HasGlyph(char32_t codepoint) const;
    // The glyph at a pixel size, rasterised into the atlas on first use. Missing glyphs draw the font's
    // placeholder box.
    Glyph GetGlyph(char32_t codepoint, int pixelSize);
    Metrics GetMetrics(int pixelSize);

    const Texture& Atlas() const;
    // Changes whenever texture coordinates computed earlier may no longer hold (the atlas grew or was
    // emptied), so cached layouts know to rebuild.
    std::uint64_t AtlasGeneration() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
