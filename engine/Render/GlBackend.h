// The OpenGL 3.3 core back-end. Needs a current context (a window's, or a hidden one for screenshots);
// meshes, textures and render targets go to the GPU on first use and again when their revision grows.
#pragma once

#include <memory>
#include <string>

#include "engine/Render/RenderBackend.h"

namespace Engine {

class GlBackend final : public RenderBackend {
public:
    // Throws std::runtime_error when the current context cannot run OpenGL 3.3 core.
    GlBackend();
    ~GlBackend() override;

    // The main surface is the window's own framebuffer of the drawable size; the game draws inside
    // `viewport` (x, y, width, height in drawable pixels) and the rest stays black.
    void UseWindowSurface(int drawableWidth, int drawableHeight, const Vector4& viewport);
    // The main surface is an offscreen image (screenshots).
    void UseOffscreenSurface(int width, int height);
    // The driver's renderer and version strings.
    std::string Describe() const;
    // Waits until every command sent so far has been carried out (for timing).
    void Finish();

    const char* Name() const override { return "opengl"; }
    bool DrawsPixels() const override { return true; }
    void BeginFrame() override;
    void SetTarget(RenderTexture* target, const Vector4& pixelRect) override;
    void Clear(bool color, bool depth, const Color& c) override;
    void Draw(const RenderView& view, std::span<const DrawItem> items) override;
    void DrawScreenQuads(std::span<const ScreenQuad> quads, int width, int height) override;
    void EndFrame() override;
    void ReadPixels(const RenderTexture* source, Texture& out) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
