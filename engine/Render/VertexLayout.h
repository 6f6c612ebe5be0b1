// The one vertex format meshes have on the GPU: what the back-end packs into its buffers and what the
// shader prelude declares, from one table so that the two cannot drift apart.
#pragma once

#include <span>
#include <string>

namespace Engine {

class VertexLayout {
public:
    struct Attribute {
        const char* name;  // as GLSL sees it
        const char* type;  // "vec3"
        int location;
        int components;   // floats
        int offset;       // floats from the start of a vertex
    };

    static std::span<const Attribute> Attributes();
    // Floats per vertex.
    static int Stride();
    // The `in` declarations of a vertex stage.
    static std::string Declarations();
};

}  // namespace Engine
