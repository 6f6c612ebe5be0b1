// What every program's source starts with: the GLSL dialect's version and precision lines, the stage
// switch, and for mesh programs the shared vertex layout, the uniforms the back-end sets and small helpers.
#pragma once

#include <string>

namespace Engine {

class ShaderPrelude {
public:
    enum class Stage { Vertex, Fragment };

    // The dialect's first lines. The build picks the dialect: desktop GLSL 3.30 unless
    // TESSERA_GLSL_ES is defined (GLSL ES 3.00, for browsers and phones).
    static const char* Header();
    // Header, stage switch and the shared declarations of programs that draw meshes.
    static std::string ForMesh(Stage stage);
    // Header and stage switch only, for programs with a vertex format of their own.
    static std::string ForStage(Stage stage);
};

}  // namespace Engine
