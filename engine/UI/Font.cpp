/*
 * Rasterises glyphs with FreeType on first request and packs them into one texture, in shelves
 * that fill from left to right and stack upwards. GetGlyph checks its cache, sizes the face,
 * renders, reserves room and copies the coverage into alpha. The face holds one current size, so
 * code that needs sized data calls SetSize first. Growing or emptying the atlas raises the
 * generation, since stored texture coordinates then stop being valid.
 */
#include "engine/UI/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/Core/Log.h"
#include "engine/Render/Texture.h"

namespace Engine {

namespace {
constexpr int InitialAtlasSize = 512;
// Limits the height, which doubles from 512; the width stays at its initial size.
constexpr int MaxAtlasSize = 4096;
// Free texels between neighbours, so that filtered sampling doesn't mix them.
constexpr int Padding = 1;

// Atlas texels are white; glyph coverage goes into alpha.
void Blank(std::vector<std::uint8_t>& px) {
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
}

// The size fills the upper 32 bits and the code point the lower, so pairs can't collide: 'A' (65)
// at size 16 is 16 * 2^32 + 65.
std::uint64_t Key(char32_t codepoint, int pixelSize) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(codepoint);
}
}  // namespace

struct Font::Impl {
    std::string file;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int currentSize = 0;
    std::unique_ptr<Texture> atlas;
    std::uint64_t generation = 1;
    // Glyphs that failed to load are kept too, as empty entries, so they aren't tried again.
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unordered_map<int, Metrics> metrics;
    // The next free column, the bottom row of the open shelf and its tallest bitmap so far.
    int penX = 0, shelfY = 0, shelfHeight = 0;

    void SetSize(int pixelSize) {
        if (currentSize == pixelSize) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        currentSize = pixelSize;
    }

    // The cached glyphs must go along with the pixels, as their positions no longer hold. Metrics
    // don't depend on the atlas and stay.
    void ClearAtlas() {
        glyphs.clear();
        penX = shelfY = shelfHeight = 0;
        auto& px = atlas->MutablePixels();
        Blank(px);
        ++generation;
    }

    // Finds room for a w x h bitmap; grows the atlas upwards (rows already placed keep their pixels)
    // and, at the largest size, starts over empty.
    bool Reserve(int w, int h, int& x, int& y) {
        const int width = atlas->Width();
        if (w + Padding > width) return false;
        // Padding counts towards the fit: at width 512 with the pen at 500, a bitmap 12 wide needs
        // 513 and opens a new shelf.
        if (penX + w + Padding > width) {
            shelfY += shelfHeight + Padding;
            penX = 0;
            shelfHeight = 0;
        }
        while (shelfY + h + Padding > atlas->Height()) {
            if (atlas->Height() >= MaxAtlasSize) {
                Log::Warning("font atlas of " + file + " is full; starting it over");
                ClearAtlas();
                break;
            }
            Grow();
        }
        // True only after starting over, for a bitmap taller than the largest atlas. GetGlyph then
        // caches the glyph with its advance but no size.
        if (shelfY + h + Padding > atlas->Height()) return false;
        x = penX;
        y = shelfY;
        penX += w + Padding;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }

    void Grow() {
        const int w = atlas->Width(), oldH = atlas->Height(), newH = oldH * 2;
        // Copied out first, because Blank overwrites the whole buffer.
        std::vector<std::uint8_t> old = atlas->Pixels();
        atlas->Resize(w, newH);
        auto& px = atlas->MutablePixels();
        Blank(px);
        // With the width unchanged, the old texels are exactly the first rows, so atlasX and
        // atlasY stay valid. Normalised coordinates don't: row 256 moves from 0.5 to 0.25 when the
        // height goes from 512 to 1024.
        std::copy(old.begin(), old.end(), px.begin());
        ++generation;
    }
};

Font::Font(const std::string& file) : impl_(std::make_unique<Impl>()) {
    impl_->file = file;
    if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType could not start");
    if (FT_New_Face(impl_->library, file.c_str(), 0, &impl_->face) != 0) {
        // A constructor that throws never reaches the destructor, so the library is released here.
        FT_Done_FreeType(impl_->library);
        impl_->library = nullptr;
        throw std::runtime_error("cannot open font " + file);
    }
    FT_Select_Charmap(impl_->face, FT_ENCODING_UNICODE);
    impl_->atlas = std::make_unique<Texture>(InitialAtlasSize, InitialAtlasSize);
    impl_->atlas->SetName("FontAtlas");
    impl_->ClearAtlas();
    // Undoes the step that ClearAtlas just counted.
    impl_->generation = 1;
}

Font::~Font() {
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

const std::string& Font::File() const { return impl_->file; }
const Texture& Font::Atlas() const { return *impl_->atlas; }
std::uint64_t Font::AtlasGeneration() const { return impl_->generation; }

bool Font::HasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(impl_->face, codepoint) != 0; }

Font::Glyph Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    const std::uint64_t key = Key(codepoint, pixelSize);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;

    Glyph g;
    impl_->SetSize(pixelSize);
    if (FT_Load_Char(impl_->face, codepoint, FT_LOAD_RENDER) != 0) {
        impl_->glyphs.emplace(key, g);
        return g;
    }
    const FT_GlyphSlot slot = impl_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType measures the advance in 1/64 pixel, so 640 is 10 pixels.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // A space has no bitmap and keeps just its advance. Other pixel modes are left out because the
    // copy below reads one byte per pixel.
    if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int x = 0, y = 0;
        if (impl_->Reserve(w, h, x, y)) {
            // Fetched after Reserve, which may have resized the atlas.
            auto& px = impl_->atlas->MutablePixels();
            const int atlasWidth = impl_->atlas->Width();
            for (int row = 0; row < h; ++row) {
                const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
                // FreeType rows run top-down; atlas rows run bottom-up.
                const int dstRow = y + (h - 1 - row);
                for (int col = 0; col < w; ++col)
                    px[(static_cast<std::size_t>(dstRow) * atlasWidth + x + col) * 4 + 3] = src[col];
            }
            g.width = w;
            g.height = h;
            g.atlasX = x;
            g.atlasY = y;
        }
    }
    // Must follow Reserve, which may clear this map when it starts the atlas over.
    impl_->glyphs.emplace(key, g);
    return g;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (auto it = impl_->metrics.find(pixelSize); it != impl_->metrics.end()) return it->second;
    impl_->SetSize(pixelSize);
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    Metrics out{static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
                static_cast<float>(m.height) / 64.0f};
    impl_->metrics.emplace(pixelSize, out);
    return out;
}

}  // namespace Engine
