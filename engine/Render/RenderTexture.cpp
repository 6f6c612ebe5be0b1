/*
 * Creates a drawable image with bilinear sampling on and routes read-back through the render
 * service; without a current runtime, read-back does nothing.
 */
#include "engine/Render/RenderTexture.h"

#include "engine/Core/Runtime.h"
#include "engine/Render/RenderService.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depthBits) : Texture(width, height), depthBits_(depthBits) {
    bilinear = true;
}

void RenderTexture::ReadBack() {
    if (auto* runtime = Runtime::Current()) RenderService::Of(*runtime).ReadPixels(this, *this);
}

}  // namespace Engine
