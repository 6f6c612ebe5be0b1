// Pixel facts of stage 1 as `tessera screenshot --stage 1 --solution` draws it before the cut, while the
// hostage falls and after the goal: sky behind, the rope and the hostage where the layout puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Render/Texture.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using nlohmann::json;

constexpr int Width = 640, Height = 1136;

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    return json::parse(in);
}

const json* FindNode(const json& node, const std::function<bool(const json&)>& match) {
    if (match(node)) return &node;
    if (auto c = node.find("children"); c != node.end())
        for (const json& child : *c)
            if (const json* found = FindNode(child, match)) return found;
    return nullptr;
}

Vector2 PositionOf(const json& layout, const std::string& id) {
    const json* node = FindNode(layout, [&](const json& n) { return n.value("id", "") == id; });
    EXPECT_NE(node, nullptr) << "stage 1 has no object with id " << id;
    return node ? Vector2{(*node)["position"][0], (*node)["position"][1]} : Vector2{0, 0};
}

// Where a point of the play plane lands in the picture (pixels from the bottom-left), through the stage
// scene's main camera, which looks straight along +z.
struct Projection {
    float cx = 0, cy = 0, depth = 14, halfHeight = 0.4f;
    Vector2 operator()(Vector2 p) const {
        const float halfWidth = halfHeight * Width / Height;
        return {((p.x - cx) / (depth * halfWidth) + 1) / 2 * Width, ((p.y - cy) / (depth * halfHeight) + 1) / 2 * Height};
    }
};

// The upper sky of the first background: light blue, bluer than anything the stage puts in front of it.
bool IsSky(const Color& c) { return c.b > 0.8f && c.b > c.r + 0.08f && c.g > 0.6f; }
// The hostage's red shirt (the pink of the victory confetti is bluer).
bool IsShirt(const Color& c) { return c.r > 0.7f && c.g < 0.42f && c.b < 0.33f; }

class StageShot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* content = std::getenv("TESSERA_CONTENT");
        ASSERT_NE(content, nullptr) << "TESSERA_CONTENT names the content folder";
        const json scene = ReadJson(std::string(content) + "/scenes/Stage.json");
        for (const json& root : scene["objects"])
            if (const json* cam = FindNode(root, [](const json& n) { return n.value("tag", "") == "MainCamera"; })) {
                const json p = cam->value("position", json::array({0, 0, 0}));
                project.cx = p[0];
                project.cy = p[1];
                project.depth = -p[2].get<float>();
                float fov = 60;
                for (const json& c : cam->value("components", json::array()))
                    if (c["type"] == "Engine.Camera") fov = c.value("_FieldOfView", 60.0f);
                project.halfHeight = std::tan(fov * 3.14159265f / 360);
            }
        const json layout = ReadJson(std::string(content) + "/Data/Layout/Stage1.json")["root"];
        hostage = PositionOf(layout, "hostage");
        anchor = PositionOf(layout, "anchor");
        goal = PositionOf(layout, "goal");
        for (auto [name, shot] : {std::pair{"TESSERA_SHOT_BEFORE", &before}, {"TESSERA_SHOT_FALLING", &falling},
                                  {"TESSERA_SHOT_AFTER", &after}}) {
            const char* path = std::getenv(name);
            ASSERT_NE(path, nullptr) << name << " names a PNG";
            *shot = Engine::Texture::LoadPng(path);
            ASSERT_EQ((*shot)->Width(), Width);
            ASSERT_EQ((*shot)->Height(), Height);
        }
    }
    static void TearDownTestSuite() { before.reset(), falling.reset(), after.reset(); }

    static Color At(const Engine::Texture& shot, Vector2 pixel) {
        const int x = std::clamp(static_cast<int>(std::lround(pixel.x)), 0, Width - 1);
        const int y = std::clamp(static_cast<int>(std::lround(pixel.y)), 0, Height - 1);
        return shot.GetPixel(x, y);
    }
    // Pixels of the square of half side `half` pixels around the world point `p` that `test` accepts.
    static int Count(const Engine::Texture& shot, Vector2 p, int half, bool (*test)(const Color&)) {
        const Vector2 c = project(p);
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) n += test(At(shot, {c.x + dx, c.y + dy})) ? 1 : 0;
        return n;
    }
    // The hostage's body (its shirt) within `half` pixels of the world point `p`.
    static bool BodyNear(const Engine::Texture& shot, Vector2 p, int half = 24) { return Count(shot, p, half, IsShirt) >= 150; }
    // A rope's width of pixels across the row through `p` that stand out from the background, which shows
    // alike on either side of it (sky or cloud).
    static bool RopeAcross(const Engine::Texture& shot, Vector2 p) {
        const Vector2 c = project(p);
        auto differ = [](const Color& a, const Color& b, float by) {
            return std::abs(a.r - b.r) > by || std::abs(a.g - b.g) > by || std::abs(a.b - b.b) > by;
        };
        const Color left = At(shot, {c.x - 14, c.y}), right = At(shot, {c.x + 14, c.y});
        if (differ(left, right, 0.08f)) return false;
        int standing = 0;
        for (int dx = -10; dx <= 10; ++dx) standing += differ(At(shot, {c.x + dx, c.y}), left, 0.15f) ? 1 : 0;
        return standing > 0 && standing <= 16;
    }

    static inline Projection project;
    static inline Vector2 hostage, anchor, goal;
    static inline std::unique_ptr<Engine::Texture> before, falling, after;
};

TEST_F(StageShot, TheSkyShowsBehindTheUpperHalfOfTheStage) {
    // Clear of the hostage's call for help, which sits right of its head, up to x = 2.4.
    for (const Engine::Texture* shot : {before.get(), falling.get()})
        for (Vector2 p : {Vector2{-2.4f, 2.5f}, {2.6f, 3.0f}, {2.2f, 0.5f}, {-1.5f, 0.0f}})
            EXPECT_TRUE(IsSky(At(*shot, project(p)))) << "world " << p.x << "," << p.y;
}

TEST_F(StageShot, BeforeTheCutTheRopeHangsFromItsAnchorToTheHostage) {
    EXPECT_TRUE(BodyNear(*before, hostage)) << "the hostage hangs where the layout puts it";
    for (float along : {0.2f, 0.5f, 0.75f}) {
        const Vector2 p = anchor + (hostage - anchor) * along - Vector2{0, 0.2f * along};
        EXPECT_TRUE(RopeAcross(*before, p)) << "rope at " << p.x << "," << p.y;
    }
    EXPECT_FALSE(BodyNear(*before, {goal.x, goal.y + 0.5f})) << "nobody at the goal yet";
}

TEST_F(StageShot, WhileFallingTheHostageHasLeftItsPlaceAndIsBelowIt) {
    EXPECT_FALSE(BodyNear(*falling, hostage, 12)) << "the place it hung from is empty";
    bool below = false;
    for (float y = hostage.y - 0.4f; y > goal.y + 0.5f && !below; y -= 0.2f) below = BodyNear(*falling, {hostage.x, y});
    EXPECT_TRUE(below) << "the body is on its way down under the anchor";
    EXPECT_TRUE(RopeAcross(*falling, anchor + Vector2{0, -0.4f})) << "the upper part of the rope stays on the anchor";
}

TEST_F(StageShot, AfterTheGoalTheHostageStandsInTheDoor) {
    EXPECT_TRUE(BodyNear(*after, {goal.x, goal.y + 0.5f}, 40));
    for (float y = hostage.y; y > goal.y + 0.5f; y -= 0.5f)
        EXPECT_FALSE(BodyNear(*after, {hostage.x, y})) << "nobody left under the anchor at y " << y;
}

}  // namespace
