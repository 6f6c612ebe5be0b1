/*
 * Filters OpenGL state changes by comparing each requested value with the last one sent through
 * the cache, and calls the driver only on a difference. Nothing is read back from the context, so
 * a state change made elsewhere leaves the record stale until Reset. Texture binds also depend on
 * the active unit, which both bind methods share.
 */
#include "engine/Render/GlStateCache.h"

#include "engine/Render/GlApi.h"

namespace Engine {

namespace {

void SetCapability(unsigned capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

}  // namespace

void GlStateCache::Reset() {
    // GL names are unsigned and the record is 64-bit signed, so -1 matches no name, not even 0,
    // and unbinding after a reset still reaches the driver.
    blend_ = depthTest_ = depthWrite_ = cull_ = frontCcw_ = -1;
    cullFaceSet_ = false;
    program_ = vao_ = arrayBuffer_ = -1;
    activeUnit_ = -1;
    textures_.fill(-1);
}

void GlStateCache::SetBlend(Blend blend) {
    const int b = static_cast<int>(blend);
    if (b == blend_) return;
    const bool wasOn = blend_ > 0, on = blend != Blend::Off;
    // Alpha to Additive skips this call, since blending stays on and just the factors change.
    if (blend_ < 0 || wasOn != on) SetCapability(GL_BLEND, on);
    // Turning blending off keeps the function, so going back to the same one later needs no call.
    if (on) {
        // Alpha accumulates coverage: source 0.5 over destination 0.5 stores 0.5 + 0.5 * 0.5 =
        // 0.75. Additive leaves destination alpha untouched.
        if (blend == Blend::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    blend_ = b;
}

void GlStateCache::SetDepthTest(bool test) {
    if (static_cast<int>(test) == depthTest_) return;
    SetCapability(GL_DEPTH_TEST, test);
    depthTest_ = test;
}

void GlStateCache::SetDepthWrite(bool write) {
    if (static_cast<int>(write) == depthWrite_) return;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    depthWrite_ = write;
}

void GlStateCache::SetCull(bool cullBack) {
    if (!cullFaceSet_) {
        glCullFace(GL_BACK);
        cullFaceSet_ = true;
    }
    if (static_cast<int>(cullBack) == cull_) return;
    SetCapability(GL_CULL_FACE, cullBack);
    cull_ = cullBack;
}

void GlStateCache::SetFrontFace(bool counterClockwise) {
    if (static_cast<int>(counterClockwise) == frontCcw_) return;
    glFrontFace(counterClockwise ? GL_CCW : GL_CW);
    frontCcw_ = counterClockwise;
}

void GlStateCache::UseProgram(unsigned program) {
    if (program == program_) return;
    glUseProgram(program);
    program_ = program;
}

void GlStateCache::BindVertexArray(unsigned vao) {
    if (vao == vao_) return;
    glBindVertexArray(vao);
    vao_ = vao;
}

// The array buffer binding is not part of a vertex array object, so BindVertexArray leaves this
// record valid.
void GlStateCache::BindArrayBuffer(unsigned buffer) {
    if (buffer == arrayBuffer_) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    arrayBuffer_ = buffer;
}

void GlStateCache::BindTexture(int unit, unsigned texture) {
    // Units outside the table are bound on every call.
    const bool tracked = unit >= 0 && unit < kTextureUnits;
    if (tracked && textures_[static_cast<std::size_t>(unit)] == texture) return;
    if (unit != activeUnit_) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    if (tracked) textures_[static_cast<std::size_t>(unit)] = texture;
}

// Replaces the active unit's texture and records it, so a later BindTexture there restores the one
// a draw needs.
void GlStateCache::BindTextureForEdit(unsigned texture) {
    if (activeUnit_ < 0) {
        glActiveTexture(GL_TEXTURE0);
        activeUnit_ = 0;
    }
    BindTexture(activeUnit_, texture);
}

}  // namespace Engine
