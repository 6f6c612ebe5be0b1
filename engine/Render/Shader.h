// A GLSL program read from content/shaders/NAME.glsl: both stages in one file (inside `#ifdef VERTEX` and
// `#ifdef FRAGMENT`, after the shared ShaderPrelude) and a few `//! key value` lines that set its queue,
// blending, depth writes and culling.
#pragma once

#include <string>

namespace Engine {

class Shader {
public:
    enum class Blend { Opaque, Alpha, Additive };

    // Throws std::runtime_error naming the shader when a stage or a directive is wrong.
    static Shader Parse(std::string name, const std::string& text);
    // A plain unlit colour-and-texture program, used when a shader file is missing.
    static const Shader& Fallback();

    const std::string& Name() const { return name_; }
    // The whole file; back-ends compile it twice behind the prelude, once with VERTEX and once with FRAGMENT defined.
    const std::string& Source() const { return source_; }
    int Queue() const { return queue_; }
    Blend BlendMode() const { return blend_; }
    bool DepthWrite() const { return depthWrite_; }
    bool CullBack() const { return cullBack_; }
    bool Lit() const { return lit_; }

private:
    std::string name_, source_;
    int queue_ = 2000;
    Blend blend_ = Blend::Opaque;
    bool depthWrite_ = true;
    bool cullBack_ = true;
    bool lit_ = false;
};

}  // namespace Engine
