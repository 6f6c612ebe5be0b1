// Fitting the portrait game area into windows of any shape, and mapping window points into it.
#include <gtest/gtest.h>

#include "engine/Platform/Letterbox.h"

namespace {

using Engine::Letterbox;
using Engine::Vector4;

TEST(Letterbox, FitsTheReferenceAspectCentred) {
    struct Case {
        int w, h;
        Vector4 expected;
    };
    const Case cases[] = {
        {640, 1136, {0, 0, 640, 1136}},    // exact
        {320, 568, {0, 0, 320, 568}},      // half size
        {1280, 1136, {320, 0, 640, 1136}}, // wide: bars left and right
        {640, 1500, {0, 182, 640, 1136}},  // tall: bars above and below
        {1, 1, {0, 0, 1, 1}},              // degenerate, still one pixel
    };
    for (const auto& c : cases) EXPECT_EQ(Letterbox::Fit(c.w, c.h, 640, 1136), c.expected) << c.w << " x " << c.h;
}

TEST(Letterbox, WindowPointsBecomeGamePixelsFromTheBottomLeft) {
    const Vector4 rect = Letterbox::Fit(1280, 1136, 640, 1136);
    // Window units are half the drawable's pixels on a high-density display.
    EXPECT_EQ(Letterbox::ToGamePixels({160, 568}, 2.0f, 1136, rect), Engine::Vector2(0, 0));
    EXPECT_EQ(Letterbox::ToGamePixels({480, 0}, 2.0f, 1136, rect), Engine::Vector2(640, 1136));
    EXPECT_EQ(Letterbox::ToGamePixels({320, 284}, 2.0f, 1136, rect), Engine::Vector2(320, 568));
}

}  // namespace
