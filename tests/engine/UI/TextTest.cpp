// Text metrics and glyphs from the Japanese-capable font: preferred sizes, line breaking, UTF-8, quads.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Font.h"
#include "engine/UI/FontLibrary.h"
#include "engine/UI/Text.h"
#include "engine/UI/TextGenerator.h"

using namespace Engine;

namespace {

// Measures and draws Text elements set in the fonts that FontLibrary serves. Metrics come from the
// preferred sizes, line breaks from TextGenerator directly, and glyph quads from
// ScreenPasses::Collect. MakeText adds a new element to the shared canvas on each call, so the
// tests that collect quads create just one text, while the measuring tests create as many as they
// like. Widths are compared with the em size where a kana's width is known to be about one em.
class UITextTest : public UiTest::UiFixture {
protected:
    Text* MakeText(const std::string& content, Vector2 size = {300, 100}, int fontSize = 24) {
        auto* text = MakeElement("Text", canvas, {0, 0}, size)->AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(fontSize);
        return text;
    }
    Font& DefaultFont() { return *h.GetRuntime().Service<FontLibrary>().Get(); }
    // BreakLines returns index ranges into the decoded string, so the lines are cut from the code
    // points and not from the UTF-8 bytes. The width is measured at font size 24, the same as
    // MakeText's default.
    std::vector<std::u32string> Lines(const std::string& text, float width) {
        const std::u32string s = TextGenerator::DecodeUtf8(text);
        TextSettings settings;
        settings.fontSize = 24;
        std::vector<std::u32string> out;
        for (const auto& l : TextGenerator::BreakLines(DefaultFont(), s, settings, width))
            out.push_back(s.substr(l.begin, l.end - l.begin));
        return out;
    }
    // The initializer can use the fixture's harness because base class members are constructed
    // first.
    SceneObject* canvas = MakeCanvas();
};

TEST_F(UITextTest, TheDefaultFontOpensAndHasJapaneseGlyphs) {
    // Comes first and ends the test on failure, since DefaultFont dereferences the same pointer.
    ASSERT_NE(h.GetRuntime().Service<FontLibrary>().Get(), nullptr);
    EXPECT_TRUE(DefaultFont().HasGlyph(U'ス'));
    EXPECT_TRUE(DefaultFont().HasGlyph(U'A'));
}

TEST_F(UITextTest, PreferredWidthGrowsWithContentInBothScripts) {
    const std::vector<std::vector<std::string>> growing = {
        {"A", "AB", "ABC", "ABC DEF"},
        {"ス", "ステ", "ステージ", "ステージ 1", "ステージ 12"},
    };
    for (const auto& series : growing) {
        float previous = 0;
        for (const std::string& s : series) {
            SCOPED_TRACE(s);
            const float w = MakeText(s)->PreferredWidth();
            // Strictly greater, so each added character has to contribute width, the digits and
            // the space before them included.
            EXPECT_GT(w, previous);
            previous = w;
        }
    }
    // Full-width kana take about one em each; the width scales with the font size.
    EXPECT_NEAR(MakeText("ステージ", {300, 100}, 24)->PreferredWidth(), 4 * 24, 4);
    EXPECT_NEAR(MakeText("ステージ", {300, 100}, 48)->PreferredWidth(), 2 * MakeText("ステージ")->PreferredWidth(), 2);
    EXPECT_EQ(MakeText("")->PreferredWidth(), 0);
    // A text with several lines is as wide as its widest line.
    EXPECT_FLOAT_EQ(MakeText("AB\nABCD")->PreferredWidth(), MakeText("ABCD")->PreferredWidth());
}

TEST_F(UITextTest, LinesBreakAtSpacesAndBetweenJapaneseCharacters) {
    using ::testing::ElementsAre;
    const float wide = 10000;
    EXPECT_THAT(Lines("hello world", wide), ElementsAre(U"hello world"));
    // One unit less than the whole text needs, which is enough to push the second word down. The
    // space stays at the end of the first line.
    const float helloWidth = MakeText("hello world")->PreferredWidth() - 1;
    EXPECT_THAT(Lines("hello world", helloWidth), ElementsAre(U"hello ", U"world"));
    // The line feed ends a line but belongs to neither side.
    EXPECT_THAT(Lines("one\ntwo", wide), ElementsAre(U"one", U"two"));
    // Five em-wide kana in a line three and a half ems wide; the long vowel mark stays with its kana.
    EXPECT_THAT(Lines("ステージです", 24 * 3.5f), ElementsAre(U"ステー", U"ジです"));
    // The width is 108, so four characters fit at 96 and the full stop does not. It may not begin
    // a line, so the kana before it moves down with it.
    EXPECT_THAT(Lines("ステージ。", 24 * 4.5f), ElementsAre(U"ステー", U"ジ。"));
    // A single word wider than the line breaks inside it rather than overflowing.
    EXPECT_THAT(Lines("abcdefghij", 24), testing::SizeIs(testing::Gt(1u)));
}

TEST_F(UITextTest, WrappingRaisesThePreferredHeightAndOverflowKeepsOneLine) {
    Text* text = MakeText("ステージ クリア おめでとう ございます", {120, 100});
    const float oneLine = MakeText("ス")->PreferredHeight();
    EXPECT_GE(oneLine, 24);
    // Seventeen kana of about 24 units need some 408, and a line holds 120, so there are at least
    // four lines.
    EXPECT_GT(text->PreferredHeight(), 3 * oneLine - 1);
    // Without wrapping only a line feed could start a new line, and the text has none.
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), oneLine);
    // Wrapping has to be back on before the spacing is changed, so that both heights belong to the
    // same line breaks.
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    const float spaced = text->PreferredHeight();
    text->SetLineSpacing(2);
    EXPECT_GT(text->PreferredHeight(), spaced * 1.5f);
}

TEST_F(UITextTest, Utf8DecodesToCodePointsAndReplacesBrokenBytes) {
    EXPECT_EQ(TextGenerator::DecodeUtf8("ステージ 1"), U"ステージ 1");
    EXPECT_EQ(TextGenerator::DecodeUtf8("a\xC3\xA9z"), U"a\u00E9z");
    EXPECT_EQ(TextGenerator::DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
    // A three-byte sequence cut off after two bytes gives one replacement character for each byte.
    EXPECT_EQ(TextGenerator::DecodeUtf8("a\xE3\x82"), U"a\uFFFD\uFFFD");
    // The literal is in two pieces because b is a hex digit and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(TextGenerator::DecodeUtf8("\xFF" "b"), U"\uFFFDb");
}

TEST_F(UITextTest, GlyphQuadsSampleCoverageFromTheAtlasInsideTheAlignedRectangle) {
    Text* text = MakeText("ステージ 1", {300, 100}, 32);
    text->SetColor({1, 0.5f, 0, 1});
    text->SetAlignment(TextAnchor::MiddleCenter);
    const auto quads = ScreenPasses::Collect(h.GetRuntime());
    ASSERT_EQ(quads.size(), 5u);  // the space draws nothing
    const Texture* atlas = quads[0].texture;
    ASSERT_NE(atlas, nullptr);
    // Starts with the extremes swapped, so the first quad sets both, and the loop grows them into
    // the bounds of the whole text.
    Vector2 min(1e9f), max(-1e9f);
    for (const ScreenQuad& q : quads) {
        EXPECT_EQ(q.texture, atlas);
        EXPECT_EQ(q.color, (Color{1, 0.5f, 0, 1}));
        min = glm::min(min, q.corners[0]);
        max = glm::max(max, q.corners[2]);
        // Some texel inside the glyph's atlas cell is covered.
        float coverage = 0;
        // Turns the texture coordinates into texel indices. Coverage is stored in the atlas's
        // alpha channel, and an empty cell would leave the maximum at 0 and fail.
        const int x0 = static_cast<int>(q.uvMin.x * atlas->Width()), x1 = static_cast<int>(q.uvMax.x * atlas->Width());
        const int y0 = static_cast<int>(q.uvMin.y * atlas->Height()), y1 = static_cast<int>(q.uvMax.y * atlas->Height());
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) coverage = std::max(coverage, atlas->GetPixel(x, y).a);
        EXPECT_GT(coverage, 0.5f);
    }
    // Centred in the 300 x 100 box around the screen centre.
    EXPECT_NEAR((min.x + max.x) / 2, 320, 3);
    EXPECT_NEAR((min.y + max.y) / 2, 568, 8);
    EXPECT_GT(min.x, 170);
    EXPECT_LT(max.x, 470);
}

TEST_F(UITextTest, AMissingFontDrawsNothingAndReportsOnce) {
    std::vector<std::string> errors;
    // The sink writes into a local vector, so it must be taken out before the test returns.
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    Text* text = MakeText("abc");
    text->SetFontFile("/nonexistent/font.ttf");
    EXPECT_EQ(text->PreferredWidth(), 0);
    EXPECT_TRUE(ScreenPasses::Collect(h.GetRuntime()).empty());
    EXPECT_EQ(text->PreferredHeight(), 0);
    // Done ahead of the ASSERT, which returns from the test on failure and would leave the sink
    // holding a destroyed vector.
    Log::SetSink({});
    // Width, drawing and height each needed the font, yet the failure was logged a single time.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("/nonexistent/font.ttf"));
}

// Titles draw in the proportional face: its narrow letters take less room than its wide ones, where the
// fixed default face gives every Latin letter the same half em. A font file still wins over the face.
TEST_F(UITextTest, TitlesUseTheProportionalFaceWhoseGlyphAdvancesDiffer) {
    // The third case asks for the title face and names the default font's file as well. Its
    // letters come out equally wide, which shows that the file took precedence.
    struct Case {
        const char* name;
        bool titleFace;
        std::string fontFile;
        bool proportional;
    };
    const std::string fixed = h.GetRuntime().Service<FontLibrary>().DefaultFile();
    for (const Case& c : {Case{"default", false, "", false}, Case{"title", true, "", true},
                          Case{"title with a font file", true, fixed, false}}) {
        SCOPED_TRACE(c.name);
        // Builds a fresh text for each measurement, so no face or file carries over from the
        // previous one.
        auto width = [&](const std::string& s) {
            Text* text = MakeText(s);
            text->SetTitleFace(c.titleFace);
            text->SetFontFile(c.fontFile);
            return text->PreferredWidth();
        };
        if (c.proportional) {
            EXPECT_LT(width("iiii"), 0.5f * width("WWWW"));
        } else {
            EXPECT_FLOAT_EQ(width("iiii"), width("WWWW"));
        }
    }
    Text* title = MakeText("ステージ 1");
    title->SetTitleFace(true);
    // The title face is a different font from the default one but still covers Japanese.
    EXPECT_NE(title->GetFont(), &DefaultFont());
    EXPECT_TRUE(title->GetFont()->HasGlyph(U'ス'));
}

}  // namespace
