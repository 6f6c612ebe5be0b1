// Screen-space drawing after the cameras: interface canvases and the overlay register passes here, and
// each pass hands its quads to the active back-end in order. The draw service calls Collect() each frame.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/React/Subscription.h"
#include "engine/Render/ScreenQuad.h"

namespace Engine {

class Runtime;

class ScreenPasses {
public:
    // Passes run by ascending order (canvases use their sort order; the overlay runs last at 1'000'000).
    static Subscription Add(Runtime& runtime, int order, std::function<void(std::vector<ScreenQuad>& out)> pass);
    // Collects the quads of every pass in order (the draw service sends them to the GPU; tests read them).
    static std::vector<ScreenQuad> Collect(Runtime& runtime);
};

}  // namespace Engine
