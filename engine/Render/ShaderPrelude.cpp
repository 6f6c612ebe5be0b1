#include "engine/Render/ShaderPrelude.h"

#include "engine/Render/VertexLayout.h"

namespace Engine {

namespace {

#ifdef TESSERA_GLSL_ES
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

// Set by the back-end: per camera pass (view, light), per item (model), and the defaults a material
// overrides ("_Color" white, "_MainTex" white, "_MainTex_ST" no offset or scale).
constexpr const char* kUniforms = R"(uniform mat4 uModel, uView, uProj;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPos, uLightDir, uLightColor, uAmbient;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
uniform sampler2D _MainTex;
)";

constexpr const char* kVertexHelpers = R"(vec4 ObjectToClip(vec3 p) { return uProj * uView * uModel * vec4(p, 1.0); }
vec2 MainTexUv(vec2 uv) { return uv * _MainTex_ST.xy + _MainTex_ST.zw; }
)";

// Meshes without normals get the ambient term only.
constexpr const char* kFragmentHelpers = R"(float Diffuse(vec3 normal) {
    float len = length(normal);
    return len > 1e-5 ? max(dot(normal / len, -uLightDir), 0.0) : 0.0;
}
)";

}  // namespace

std::string ShaderPrelude::ForStage(Stage stage) {
    return std::string(kHeader) + (stage == Stage::Vertex ? "#define VERTEX\n" : "#define FRAGMENT\n");
}

std::string ShaderPrelude::ForMesh(Stage stage) {
    std::string out = ForStage(stage);
    if (stage == Stage::Vertex) out += VertexLayout::Declarations();
    out += kUniforms;
    out += stage == Stage::Vertex ? kVertexHelpers : kFragmentHelpers;
    return out;
}

}  // namespace Engine
