// A snapshot of one state of an animator layer: which state, its tag, and how far it has played.
#pragma once

#include <string_view>

#include "engine/Animation/AnimatorHash.h"

namespace Engine {

struct AnimatorStateInfo {
    int nameHash = 0;      // hash of the state's own name
    int fullPathHash = 0;  // hash of "Layer.State"
    int tagHash = 0;
    int layer = 0;
    // Passes of the state played so far: 0.5 halfway through the first, 2.25 a quarter into the third. It keeps
    // growing past 1 for states that do not loop too; their pose simply holds the last frame.
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass at speed 1
    float speed = 1;
    bool loop = false;
    bool valid = false;  // false when the layer has no such state (no controller, or no transition running)

    bool IsValid() const { return valid; }
    // True for the state's short name or its "Layer.State" path.
    bool IsName(std::string_view name) const {
        const int h = AnimatorHash(name);
        return IsValid() && (h == nameHash || h == fullPathHash);
    }
    bool IsTag(std::string_view tag) const { return IsValid() && AnimatorHash(tag) == tagHash; }
};

}  // namespace Engine
