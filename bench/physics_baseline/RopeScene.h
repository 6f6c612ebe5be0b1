// The benchmark scene's dimensions, shared by the bare and the runtime builds so both measure the same ropes.
#pragma once

namespace Bench::RopeScene {

inline constexpr int kRopeCount = 16;
inline constexpr int kLinksPerRope = 5;
inline constexpr float kLinkMass = 0.1f;
inline constexpr float kLoadMass = 1.0f;
inline constexpr float kLinkLength = 0.25f;
inline constexpr float kLinkRadius = 0.025f;
inline constexpr float kLoadHalfExtent = 0.15f;
inline constexpr float kAnchorY = 4.0f;
inline constexpr float kRopeSpacing = 1.0f;

}  // namespace Bench::RopeScene
