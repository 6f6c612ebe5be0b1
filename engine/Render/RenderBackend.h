// What the draw service asks of a graphics API. The OpenGL back-end draws; the null back-end draws
// nothing, so headless runs and machines without a display keep working.
#pragma once

#include <span>

#include "engine/Math/Math.h"
#include "engine/Render/DrawItem.h"
#include "engine/Render/ScreenQuad.h"

namespace Engine {

class RenderTexture;
class Texture;
struct RenderView;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual const char* Name() const = 0;
    // Whether pixels really come out (false: read-backs leave images untouched).
    virtual bool DrawsPixels() const = 0;

    // The main surface is the window's letter-boxed area or an offscreen image of Screen size.
    virtual void BeginFrame() = 0;
    // Later draws go to `target` (null: the main surface), inside the pixel rectangle x, y, width, height.
    virtual void SetTarget(RenderTexture* target, const Vector4& pixelRect) = 0;
    virtual void Clear(bool color, bool depth, const Color& c) = 0;
    // Items arrive sorted, each with its shader resolved.
    virtual void Draw(const RenderView& view, std::span<const DrawItem> items) = 0;
    // Screen-space quads in pixels of a width x height surface, origin bottom-left, blended in order.
    virtual void DrawScreenQuads(std::span<const ScreenQuad> quads, int width, int height) = 0;
    virtual void EndFrame() = 0;

    // Copies the pixels of `source` (null: the main surface) into `out`, resizing it.
    virtual void ReadPixels(const RenderTexture* source, Texture& out) = 0;
};

}  // namespace Engine
