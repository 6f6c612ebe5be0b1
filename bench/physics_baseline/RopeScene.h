// The benchmark scene's dimensions, shared by the bare and the runtime builds so both measure the same ropes.
#pragma once

namespace Bench::RopeScene {

inline constexpr int kLinksPerRope = 5;
inline constexpr float kLinkMass = 0.1f;
inline constexpr float kLoadMass = 1.0f;
inline constexpr float kLinkLength = 0.25f;
inline constexpr float kLinkRadius = 0.025f;
inline constexpr float kLoadHalfExtent = 0.15f;
inline constexpr float kAnchorY = 4.0f;
inline constexpr float kRopeSpacing = 1.0f;
// A cut removes this hinge of every rope (counted from the anchor's): the lower links fall with the load.
inline constexpr int kCutHinge = 3;
// Every body's angular drag (the runtime's default): the bare world turns it into Bullet's damping.
inline constexpr float kAngularDrag = 0.05f;

// How many ropes, and how far each starts turned about its anchor (degrees about z; 0 hangs straight).
struct Layout {
    int ropes = 16;
    float releaseDegrees = 0.0f;
};

// The ground reaches past the outer ropes far enough to catch what a cut mid-swing throws off.
inline float GroundHalfWidth(int ropes) { return 0.5f * kRopeSpacing * static_cast<float>(ropes) + 6.0f; }
inline float FirstRopeX(int ropes) { return -0.5f * kRopeSpacing * static_cast<float>(ropes - 1); }

}  // namespace Bench::RopeScene
