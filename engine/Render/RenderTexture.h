// An offscreen image a camera can draw into; its pixels come back to the CPU on request (ReadBack).
#pragma once

#include "engine/Render/Texture.h"

namespace Engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);

    int DepthBits() const { return depthBits_; }
    // Copies what was last drawn into this texture's own pixels (the null back-end leaves them as they are).
    void ReadBack();

private:
    int depthBits_;
};

}  // namespace Engine
