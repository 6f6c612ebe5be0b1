// PNG encoding and decoding of textures, and the bottom-up row order they keep.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Render/Texture.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::Color;
using Engine::Texture;

TEST(Png, EncodeThenDecodeGivesTheSamePixels) {
    // Width and height differ, so mixing them up would show.
    Texture original(5, 3);
    // Red follows x and green follows y, so a mirrored or flipped picture would not compare equal.
    // The last column is fully transparent yet must keep its colour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            original.SetPixel(x, y, {static_cast<float>(x) / 4, static_cast<float>(y) / 2, 0.5f, x == 4 ? 0.0f : 1.0f});
    const auto bytes = original.EncodePng();
    // A PNG file opens with an eight-byte signature whose second to fourth bytes spell "PNG"; more
    // than 8 bytes means that something follows it.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    auto decoded = Texture::DecodePng(bytes.data(), bytes.size(), "memory");
    ASSERT_EQ(decoded->Width(), 5);
    ASSERT_EQ(decoded->Height(), 3);
    EXPECT_EQ(decoded->Pixels(), original.Pixels());
}

TEST(Png, AFileWrittenByAnotherToolReadsWithItsTopRowLast) {
    // The checker's top-left cell is red and its bottom-left cell blue.
    Engine::Testing::Harness harness;
    auto tex = Texture::LoadPng(harness.GetRuntime().Assets().Resolve("Textures/Checker"));
    ASSERT_EQ(tex->Width(), 64);
    // Row 0 is the bottom row, so the top of this picture is y = 63, although a PNG file stores
    // its top row first.
    const Color topLeft = tex->GetPixel(0, 63), bottomLeft = tex->GetPixel(0, 0);
    EXPECT_GT(topLeft.r, 0.8f);
    EXPECT_LT(topLeft.b, 0.2f);
    EXPECT_GT(bottomLeft.b, 0.8f);
    EXPECT_LT(bottomLeft.r, 0.2f);
}

TEST(Png, SaveAndLoadThroughAFile) {
    Texture t(2, 2);
    t.SetPixel(1, 0, {1, 0, 0, 1});
    const auto file = std::filesystem::temp_directory_path() / "tessera-png-test.png";
    t.SavePng(file.string());
    auto back = Texture::LoadPng(file.string());
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_EQ(back->GetPixel(1, 0), (Color{1, 0, 0, 1}));
    // A pixel that was never set comes back as transparent black.
    EXPECT_EQ(back->GetPixel(0, 1), (Color{0, 0, 0, 0}));
}

TEST(Png, UnreadableInputNamesItsSource) {
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    // Caught by hand, not with EXPECT_THROW, because the message is checked too.
    try {
        Texture::DecodePng(junk, sizeof junk, "junk.png");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("junk.png"), std::string::npos);
    }
    EXPECT_THROW(Texture::LoadPng("/nonexistent/x.png"), std::runtime_error);
    EXPECT_THROW(Texture(0, 0).EncodePng(), std::runtime_error);
}

}  // namespace
