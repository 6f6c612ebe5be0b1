// The back-end of headless runs: accepts every call and draws nothing.
#pragma once

#include "engine/Render/RenderBackend.h"

namespace Engine {

class NullBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    bool DrawsPixels() const override { return false; }
    void BeginFrame() override { ++frames_; }
    void SetTarget(RenderTexture*, const Vector4&) override {}
    void Clear(bool, bool, const Color&) override {}
    void Draw(const RenderView&, std::span<const DrawItem> items) override { items_ += items.size(); }
    void DrawScreenQuads(std::span<const ScreenQuad> quads, int, int) override { quads_ += quads.size(); }
    void EndFrame() override {}
    void ReadPixels(const RenderTexture*, Texture&) override {}

    // What it was handed, so tests can see the draw service ran.
    long Frames() const { return frames_; }
    std::size_t Items() const { return items_; }
    std::size_t Quads() const { return quads_; }

private:
    long frames_ = 0;
    std::size_t items_ = 0, quads_ = 0;
};

}  // namespace Engine
