/*
 * Checks the arithmetic that turns a joint's anchor and axes into the two frames Bullet needs,
 * without stepping a simulation. Each case fills a JointBuilder input from scene transforms and
 * centre of mass transforms, calls Place once and compares the result with values worked out by
 * hand. The first group covers where the frames sit and which way their z axis points, the second
 * how x and y are chosen around that axis.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BulletConvert.h"
#include "engine/Physics/JointBuilder.h"
#include "engine/Testing/Harness.h"

namespace {

using namespace Engine;
using BulletConvert::ToBt;
using BulletConvert::ToGlm;

using PhysicsTest::ExpectNear;

// The quaternion constructor takes w first, so this is the identity.
const Quaternion Unturned(1, 0, 0, 0);
// Takes local x to world y and local y to world minus x, which the expected values of the turned
// cases rest on.
const Quaternion QuarterAboutZ = glm::angleAxis(Math::Pi / 2, Vector3(0, 0, 1));

struct PlaceCase {
    const char* name;
    Vector3 ownPosition;
    Quaternion ownRotation;
    // Kept apart from ownPosition because the anchor is measured from the transform but the frame
    // from the centre of mass. With the body at y = 2 and its centre at 1.5, an anchor 0.5 up is
    // at world 2.5, so the frame origin is 1 up.
    Vector3 ownCentreOfMass;  // world position of the own body's centre of mass
    std::optional<Vector3> connectedPosition;  // none: joined to the world
    Quaternion connectedRotation;
    Vector3 anchor;
    Vector3 axis;
    bool autoConfigure;
    Vector3 connectedAnchor;
    // Expected:
    Vector3 ownFrameOrigin;
    // Relative to the connected body, or a world point when there is none.
    Vector3 connectedFrameOrigin;
    Vector3 frameAxis;  // the frames' z axis, in world directions
    // The anchor Place reports back: worked out when autoConfigure is set, else the given
    // connectedAnchor unchanged.
    Vector3 finalConnectedAnchor;
};

class JointBuilderPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(JointBuilderPlace, FramesMeetAtTheAnchorAboutTheAxis) {
    const PlaceCase& c = GetParam();
    Testing::Harness h;
    auto* own = SceneObject::Create("Own");
    own->GetTransform().SetPosition(c.ownPosition);
    own->GetTransform().SetRotation(c.ownRotation);
    JointBuilder::Input in;
    in.own = {&own->GetTransform(), ToBt(c.ownCentreOfMass, c.ownRotation)};
    // With no connected body in.connected keeps its defaults, and the axis check below still
    // multiplies by its basis.
    if (c.connectedPosition) {
        auto* other = SceneObject::Create("Other");
        other->GetTransform().SetPosition(*c.connectedPosition);
        other->GetTransform().SetRotation(c.connectedRotation);
        in.connected = {&other->GetTransform(), ToBt(*c.connectedPosition, c.connectedRotation)};
    }
    in.anchor = c.anchor;
    in.axis = c.axis;
    in.autoConfigure = c.autoConfigure;
    in.connectedAnchor = c.connectedAnchor;
    const JointBuilder::Frames f = JointBuilder::Place(in);

    ExpectNear(ToGlm(f.own.getOrigin()), c.ownFrameOrigin, 1e-5f, "own frame origin");
    ExpectNear(ToGlm(f.connected.getOrigin()), c.connectedFrameOrigin, 1e-5f, "connected frame origin");
    ExpectNear(f.connectedAnchor, c.finalConnectedAnchor, 1e-5f, "connected anchor");
    // Both frames, carried back to the world, have the same z axis.
    const btMatrix3x3 ownWorld = in.own.centerOfMass.getBasis() * f.own.getBasis();
    // The frames are stored relative to their bodies, so each is turned by its body's rotation
    // before the axes can be compared in world directions.
    const btMatrix3x3 connectedWorld = in.connected.centerOfMass.getBasis() * f.connected.getBasis();
    ExpectNear(ToGlm(ownWorld.getColumn(2)), c.frameAxis, 1e-5f, "own frame axis");
    ExpectNear(ToGlm(connectedWorld.getColumn(2)), c.frameAxis, 1e-5f, "connected frame axis");
}

// In the turned own case the anchor (0, 0.5, 0) becomes (-0.5, 0, 0) and, added to (0, 2, 0),
// gives (-0.5, 2, 0), while axis x becomes y. In the turned connected case the world anchor (0,
// 2.5, 0) is (0, -0.5, 0) from the body at y = 3, and undoing the quarter turn makes that (-0.5,
// 0, 0).
INSTANTIATE_TEST_SUITE_P(JointBuilder, JointBuilderPlace, ::testing::Values(
    PlaceCase{"ToTheWorldAnchorBecomesWorldPoint", {0, 2, 0}, Unturned, {0, 2, 0}, std::nullopt, Unturned,
              {0, 0.5f, 0}, {0, 0, 1}, true, {0, 0, 0},
              {0, 0.5f, 0}, {0, 2.5f, 0}, {0, 0, 1}, {0, 2.5f, 0}},
    PlaceCase{"ToTheWorldFixedAnchorIsKept", {0, 2, 0}, Unturned, {0, 2, 0}, std::nullopt, Unturned,
              {0, 0.5f, 0}, {0, 0, 1}, false, {1, 4, 0},
              {0, 0.5f, 0}, {1, 4, 0}, {0, 0, 1}, {1, 4, 0}},
    PlaceCase{"OwnFrameIsAboutTheCentreOfMass", {0, 2, 0}, Unturned, {0, 1.5f, 0}, std::nullopt, Unturned,
              {0, 0.5f, 0}, {0, 0, 1}, true, {0, 0, 0},
              {0, 1, 0}, {0, 2.5f, 0}, {0, 0, 1}, {0, 2.5f, 0}},
    PlaceCase{"TurnedOwnTurnsAnchorAndAxis", {0, 2, 0}, QuarterAboutZ, {0, 2, 0}, std::nullopt, Unturned,
              {0, 0.5f, 0}, {1, 0, 0}, true, {0, 0, 0},
              {0, 0.5f, 0}, {-0.5f, 2, 0}, {0, 1, 0}, {-0.5f, 2, 0}},
    PlaceCase{"ZeroAxisFallsBackToWorldRight", {0, 2, 0}, Unturned, {0, 2, 0}, std::nullopt, Unturned,
              {0, 0, 0}, {0, 0, 0}, true, {0, 0, 0},
              {0, 0, 0}, {0, 2, 0}, {1, 0, 0}, {0, 2, 0}},
    PlaceCase{"ConnectedAnchorInTheTurnedBodysFrame", {0, 2, 0}, Unturned, {0, 2, 0}, Vector3(0, 3, 0), QuarterAboutZ,
              {0, 0.5f, 0}, {0, 0, 1}, true, {0, 0, 0},
              {0, 0.5f, 0}, {-0.5f, 0, 0}, {0, 0, 1}, {-0.5f, 0, 0}},
    PlaceCase{"ConnectedFixedAnchorIsKeptInItsFrame", {0, 2, 0}, Unturned, {0, 2, 0}, Vector3(0, 3, 0), Unturned,
              {0, 0.5f, 0}, {0, 0, 1}, false, {0, -0.25f, 0},
              {0, 0.5f, 0}, {0, -0.25f, 0}, {0, 0, 1}, {0, -0.25f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SecondaryCase {
    const char* name;
    Vector3 axis;
    Vector3 secondary;
    std::optional<Vector3> expectedX;  // none: any unit direction across the axis
};

class JointBuilderSecondary : public ::testing::TestWithParam<SecondaryCase> {};

TEST_P(JointBuilderSecondary, FrameXFollowsTheSecondaryAxisAcrossTheJointAxis) {
    Testing::Harness h;
    auto* own = SceneObject::Create("Own");
    JointBuilder::Input in;
    // An identity centre of mass on an unturned object lets the frame's basis be compared directly
    // with the axes given.
    in.own = {&own->GetTransform(), btTransform::getIdentity()};
    in.axis = GetParam().axis;
    in.secondaryAxis = GetParam().secondary;
    const btMatrix3x3 basis = JointBuilder::Place(in).own.getBasis();
    const Vector3 x = ToGlm(basis.getColumn(0)), y = ToGlm(basis.getColumn(1)), z = ToGlm(basis.getColumn(2));
    // These three checks hold for whatever x is picked, so the cases without an expected x still
    // prove a proper right-handed frame.
    EXPECT_NEAR(glm::length(x), 1, 1e-5f);
    EXPECT_NEAR(glm::dot(x, z), 0, 1e-5f);
    ExpectNear(y, glm::cross(z, x), 1e-5f, "y completes a right-handed frame");
    if (GetParam().expectedX) ExpectNear(x, *GetParam().expectedX, 1e-5f, "x");
}

// The slanted (0, 1, 1) loses its part along z and leaves (0, 1, 0). (0, 0, 3) leaves nothing
// across the axis, as does a zero secondary, so a direction has to be picked without dividing by a
// zero length.
INSTANTIATE_TEST_SUITE_P(JointBuilder, JointBuilderSecondary, ::testing::Values(
    SecondaryCase{"Across", {0, 0, 1}, {0, 1, 0}, Vector3(0, 1, 0)},
    SecondaryCase{"SlantedIsStraightened", {0, 0, 1}, {0, 1, 1}, Vector3(0, 1, 0)},
    SecondaryCase{"AlongTheAxisPicksAny", {0, 0, 1}, {0, 0, 3}, std::nullopt},
    SecondaryCase{"NonePicksAny", {1, 0, 0}, {0, 0, 0}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
