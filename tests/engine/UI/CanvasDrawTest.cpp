// The quads canvases hand to the renderer: hierarchy order, group alpha, outlines, clipping, sort order.
#include <vector>

#include "UiFixture.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Outline.h"
#include "engine/UI/RectClip.h"

using namespace Engine;

namespace {

// Checks the list of quads that ScreenPasses::Collect returns for canvases built in code. Each
// test builds a tree with the fixture helpers, changes components or hierarchy, and collects again
// without stepping a frame, so a change has to show up in the very next collection. Quads come in
// drawing order, back to front, and the tests index into that order. Reds reduces it to the red
// channel, which works as a name tag because the images in those tests have different reds.
class UICanvasDrawTest : public UiTest::UiFixture {
protected:
    std::vector<ScreenQuad> Quads() { return ScreenPasses::Collect(h.GetRuntime()); }
    std::vector<float> Reds() {
        std::vector<float> out;
        for (const ScreenQuad& q : Quads()) out.push_back(q.color.r);
        return out;
    }
};

TEST_F(UICanvasDrawTest, QuadsFollowTheHierarchyAndLaterSiblingsDrawOnTop) {
    SceneObject* canvas = MakeCanvas();
    Image* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400}, {0.1f, 0, 0, 1});
    MakeImage("A", panel->Object(), {0, 0}, {50, 50}, {0.2f, 0, 0, 1});
    MakeImage("B", panel->Object(), {0, 0}, {50, 50}, {0.3f, 0, 0, 1});
    MakeImage("After", canvas, {0, 0}, {10, 10}, {0.4f, 0, 0, 1});
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

    // Moves B in front of A among the panel's children, then the panel behind After in the
    // canvas's list. A parent still precedes its own children, so the order becomes After, panel,
    // B, A.
    panel->Object()->Find("B")->SetSiblingIndex(0);
    panel->Object()->SetAsLastSibling();
    EXPECT_EQ(Reds(), (std::vector<float>{0.4f, 0.1f, 0.3f, 0.2f}));

    // Disabling the Image component removes only the panel's own quad and its child B still draws,
    // while deactivating an object takes A out altogether.
    panel->SetEnabled(false);
    panel->Object()->Find("A")->SetActive(false);
    EXPECT_EQ(Reds(), (std::vector<float>{0.4f, 0.3f}));

    // After is 10 x 10 at the centre (320, 568) of the 640 x 1136 screen, so it runs from (315,
    // 563) to (325, 573). Corner 0 is the lower left and corner 2 the upper right.
    const ScreenQuad q = Quads()[0];
    EXPECT_EQ(q.corners[0], Vector2(315, 563));
    EXPECT_EQ(q.corners[2], Vector2(325, 573));
    EXPECT_EQ(q.texture, nullptr);
}

TEST_F(UICanvasDrawTest, GroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
    SceneObject* canvas = MakeCanvas();
    Image* outer = MakeImage("Outer", canvas, {0, 0}, {100, 100}, {1, 1, 1, 0.8f});
    Image* inner = MakeImage("Inner", outer->Object(), {0, 0}, {50, 50}, {1, 1, 1, 0.5f});
    auto* outerGroup = outer->Object()->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->Object()->AddComponent<CanvasGroup>();

    // Expected alphas are listed in drawing order, outer image first. With both groups at 0.5 the
    // outer image gives 0.8 * 0.5 = 0.4 and the inner one 0.5 * 0.5 * 0.5 = 0.125. When the inner
    // group ignores its parents, the outer factor drops out and the inner image gives 0.25. An
    // image whose alpha comes to zero yields no quad, so its entry is left out of the list.
    struct Case {
        float outerAlpha, innerAlpha;
        bool ignoreParents;
        std::vector<float> alphas;
    };
    const std::vector<Case> cases = {
        {1, 1, false, {0.8f, 0.5f}},
        {0.5f, 1, false, {0.4f, 0.25f}},
        {0.5f, 0.5f, false, {0.4f, 0.125f}},
        {0.5f, 0.5f, true, {0.4f, 0.25f}},
        {0, 1, false, {}},
        {0, 1, true, {0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outerAlpha << " " << c.innerAlpha << " " << c.ignoreParents);
        outerGroup->SetAlpha(c.outerAlpha);
        innerGroup->SetAlpha(c.innerAlpha);
        innerGroup->SetIgnoreParentGroups(c.ignoreParents);
        std::vector<float> alphas;
        for (const ScreenQuad& q : Quads()) alphas.push_back(q.color.a);
        // Stops the test on a length mismatch, because the loop below indexes both lists by the
        // same counter.
        ASSERT_EQ(alphas.size(), c.alphas.size());
        for (std::size_t i = 0; i < alphas.size(); ++i) EXPECT_FLOAT_EQ(alphas[i], c.alphas[i]);
    }

    // A disabled group has no say; the group's alpha is what a fade drives.
    outerGroup->SetEnabled(false);
    IAlphaTarget& fade = *innerGroup;
    fade.SetAlpha(0.5f);
    innerGroup->SetIgnoreParentGroups(false);
    EXPECT_FLOAT_EQ(Quads().back().color.a, 0.25f);
}

TEST_F(UICanvasDrawTest, OutlineDrawsFourOffsetCopiesBeneathInCanvasUnits) {
    Screen::SetSize(1280, 2272);  // two pixels per canvas unit
    SceneObject* canvas = MakeCanvas();
    Image* image = MakeImage("Box", canvas, {0, 0}, {100, 100}, {1, 0, 0, 0.5f});
    auto* outline = image->Object()->AddComponent<Outline>();
    outline->SetEffectColor({0, 0, 1, 1});
    outline->SetEffectDistance({2, -3});
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 5u);
    // The image itself comes last, on top of its four copies. At two pixels per unit the box is
    // 200 pixels wide around (640, 1136), so its lower left corner is (540, 1036).
    const Vector2 origin = quads[4].corners[0];
    EXPECT_EQ(origin, Vector2(540, 1036));
    std::vector<Vector2> offsets;
    for (int i = 0; i < 4; ++i) {
        // The copies take the effect colour, with its alpha multiplied by the image's own: 1 *
        // 0.5.
        EXPECT_EQ(quads[i].color, (Color{0, 0, 1, 0.5f}));
        offsets.push_back(quads[i].corners[0] - origin);
    }
    // The distance (2, -3) becomes (4, -6) in pixels, and the copies take every sign combination
    // of it, in this order.
    EXPECT_EQ(offsets, (std::vector<Vector2>{{4, -6}, {4, 6}, {-4, -6}, {-4, 6}}));
    EXPECT_EQ(quads[4].color, (Color{1, 0, 0, 0.5f}));

    outline->SetEnabled(false);
    EXPECT_EQ(Quads().size(), 1u);
}

TEST_F(UICanvasDrawTest, CanvasesDrawBySortingOrderAndMasksClipTheirChildren) {
    // The canvas with the higher order is created first, so creation order alone would give the
    // wrong result.
    SceneObject* high = MakeCanvas("High", 10);
    SceneObject* low = MakeCanvas("Low", -10);
    MakeImage("H", high, {0, 0}, {10, 10}, {0.9f, 0, 0, 1});
    Image* viewport = MakeImage("Viewport", low, {0, 0}, {100, 100}, {0.1f, 0, 0, 1});
    viewport->Object()->AddComponent<RectClip>();
    // Lies wholly outside the viewport, spanning x 495 to 545 against the viewport's 270 to 370.
    // Its quad is collected all the same and carries the clip rectangle.
    MakeImage("Inside", viewport->Object(), {200, 0}, {50, 50}, {0.2f, 0, 0, 1});
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].color.r, 0.1f);
    EXPECT_FLOAT_EQ(quads[2].color.r, 0.9f);
    EXPECT_EQ(quads[1].clipMin, Vector2(270, 518));
    EXPECT_EQ(quads[1].clipMax, Vector2(370, 618));
    // Equal clip corners mark a quad that has no clipping.
    EXPECT_EQ(quads[2].clipMin, quads[2].clipMax);

    high->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Quads().size(), 2u);
    // The high canvas is still disabled here, so destroying the low one leaves nothing to draw.
    DestroyNow(low);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(UICanvasDrawTest, AnImageNamingAPictureFileDrawsItAndAPictureSetInCodeReplacesIt) {
    SceneObject* canvas = MakeCanvas();
    Image* image = MakeImage("Picture", canvas, {0, 0}, {50, 50}, {1, 1, 1, 1});
    image->SetSpritePath("Textures/Checker");
    ASSERT_NE(image->GetTexture(), nullptr) << "loaded from the content folder when first asked for";
    EXPECT_GT(image->PreferredWidth(), 0);
    EXPECT_EQ(Quads()[0].texture, image->GetTexture());
    // Setting a texture, even a null one, also forgets the path, and the image goes back to
    // drawing without a texture.
    image->SetTexture(nullptr);
    EXPECT_TRUE(image->SpritePath().empty());
    EXPECT_EQ(Quads()[0].texture, nullptr);
}

}  // namespace
