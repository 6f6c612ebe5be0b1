// What every program's source starts with: the GLSL dialect's version and precision lines, the stage
// switch, and for mesh programs the shared vertex layout, the uniforms the back-end sets and small helpers.
#pragma once

#include <string>

namespace Engine {

class ShaderPrelude {
public:
    enum class Stage { Vertex, Fragment };

    // The build picks the dialect of the first lines: desktop GLSL 3.30 unless TESSERA_GLSL_ES is defined
    // (GLSL ES 3.00 with its precision lines, for browsers and phones).
    // Dialect lines, stage switch and the shared declarations of programs that draw meshes.
    static std::string ForMesh(Stage stage);
    // Dialect lines and stage switch only, for programs with a vertex format of their own.
    static std::string ForStage(Stage stage);
};

}  // namespace Engine
