#include "engine/Render/VertexLayout.h"

#include <iterator>

namespace Engine {

namespace {
// Positions, normals, two coordinate sets and colours, interleaved in the order Mesh keeps them.
constexpr VertexLayout::Attribute kAttributes[] = {
    {"aPosition", "vec3", 0, 3, 0},
    {"aNormal", "vec3", 1, 3, 3},
    {"aUv", "vec2", 2, 2, 6},
    {"aUv2", "vec2", 3, 2, 8},
    {"aColor", "vec4", 4, 4, 10},
};
}  // namespace

std::span<const VertexLayout::Attribute> VertexLayout::Attributes() { return kAttributes; }

int VertexLayout::Stride() {
    const Attribute& last = kAttributes[std::size(kAttributes) - 1];
    return last.offset + last.components;
}

std::string VertexLayout::Declarations() {
    std::string out;
    for (const Attribute& a : kAttributes)
        out += "layout(location = " + std::to_string(a.location) + ") in " + a.type + " " + a.name + ";\n";
    return out;
}

}  // namespace Engine
