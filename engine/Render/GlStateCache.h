// The OpenGL back-end's record of the context's state: each setter sends its call only when the value
// differs from what the context already holds, so items that share state change none between them.
#pragma once

#include <array>
#include <cstdint>

namespace Engine {

class GlStateCache {
public:
    enum class Blend : std::uint8_t { Off, Alpha, Additive };
    static constexpr int kTextureUnits = 16;

    GlStateCache() { Reset(); }
    // Forgets everything: the next setter of each kind sends its call (after objects were deleted, whose
    // names the driver may hand out again).
    void Reset();

    void SetBlend(Blend blend);
    void SetDepthTest(bool test);
    void SetDepthWrite(bool write);
    // Back faces culled or none; front faces wind clockwise unless `counterClockwise`.
    void SetCull(bool cullBack);
    void SetFrontFace(bool counterClockwise);

    void UseProgram(unsigned program);
    void BindVertexArray(unsigned vao);
    void BindArrayBuffer(unsigned buffer);
    // Binds a 2-D texture to `unit`, switching the active unit only when needed.
    void BindTexture(int unit, unsigned texture);
    // Binds on whichever unit is active, for uploads and parameter changes.
    void BindTextureForEdit(unsigned texture);

private:
    // -1: unknown, the next setter sends its call.
    int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1, frontCcw_ = -1;
    bool cullFaceSet_ = false;
    std::int64_t program_ = -1, vao_ = -1, arrayBuffer_ = -1;
    int activeUnit_ = -1;
    std::array<std::int64_t, kTextureUnits> textures_{};
};

}  // namespace Engine
