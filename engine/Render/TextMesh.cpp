/*
 * Builds text geometry from the stb_easy_font stroke font and caches it. GlyphMesh compares a key
 * of the text and layout settings with the last one built, and on a change lays out each line,
 * converts the font's quads to local units and replaces the mesh. Colour takes no part in the key:
 * DefaultMaterial applies it to the material at each call, so a new tint needs no rebuild.
 */
#include "engine/Render/TextMesh.h"

#include <sstream>
#include <vector>

#include "engine/Assets/TypeBuilder.h"

// The stroke font's code emits C-style casts and mixed-sign arithmetic; it is third-party.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace Engine {

TESSERA_REGISTER(TextMesh, _Text, _FontSize, _CharacterSize, _Color, _Anchor, _Alignment);
TESSERA_CONTENT_NAME(TextMesh, "Engine.TextMesh");
TESSERA_ENUM(TextMesh::Anchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
             "LowerLeft", "LowerCenter", "LowerRight");
TESSERA_ENUM(TextMesh::Alignment, "Left", "Center", "Right");

namespace {
// The stroke font's own line height in its units.
constexpr float kLineUnits = 12;

// A final newline adds no extra line, but blank lines in between are kept. Empty text yields one
// empty line, so the block is at least one line high.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    if (lines.empty()) lines.emplace_back();
    return lines;
}
}  // namespace

TextMesh::TextMesh() : material_(std::make_unique<Material>("sprite")) { mesh_.MarkDynamic(); }
TextMesh::~TextMesh() = default;

Material* TextMesh::DefaultMaterial() {
    material_->SetColor(_Color);
    return material_.get();
}

const Mesh& TextMesh::GlyphMesh() {
    // Any new setting that affects the layout has to join this key, or changing it would keep the
    // old mesh.
    const std::string key = _Text + '\x01' + std::to_string(_FontSize) + ',' + std::to_string(_CharacterSize) + ',' +
                            std::to_string(static_cast<int>(_Anchor)) + ',' + std::to_string(static_cast<int>(_Alignment));
    if (key == builtKey_) return mesh_;
    builtKey_ = key;
    // A line is _CharacterSize * _FontSize / 12 units high: character size 1 and font size 24 give
    // 2. Sizes of zero or less count as 12.
    const float scale = _CharacterSize * static_cast<float>(_FontSize > 0 ? _FontSize : 12) / 12.0f / kLineUnits;
    const auto lines = Lines(_Text);
    float blockWidth = 0;
    for (const auto& l : lines) blockWidth = std::max(blockWidth, static_cast<float>(stb_easy_font_width(const_cast<char*>(l.c_str()))));
    const float blockHeight = kLineUnits * static_cast<float>(lines.size());
    const int col = static_cast<int>(_Anchor) % 3, row = static_cast<int>(_Anchor) / 3;
    // Font units: x to the right from the block's left edge, y down from its top edge.
    const float originX = blockWidth * 0.5f * static_cast<float>(col);
    const float originY = blockHeight * 0.5f * static_cast<float>(row);

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // A quad takes 4 vertices of 16 bytes, so there is room for 1024 quads per line; each line
    // overwrites the previous one's data.
    std::vector<char> buffer(64 * 1024);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const float lineWidth = static_cast<float>(stb_easy_font_width(const_cast<char*>(lines[li].c_str())));
        const float shift = _Alignment == Alignment::Left ? 0 : (blockWidth - lineWidth) * (_Alignment == Alignment::Center ? 0.5f : 1.0f);
        const int quads = stb_easy_font_print(shift, kLineUnits * static_cast<float>(li), const_cast<char*>(lines[li].c_str()),
                                              nullptr, buffer.data(), static_cast<int>(buffer.size()));
        // Each vertex is x, y, z as floats and four colour bytes.
        const auto* v = reinterpret_cast<const float*>(buffer.data());
        for (int q = 0; q < quads; ++q) {
            const int base = static_cast<int>(vertices.size());
            for (int k = 0; k < 4; ++k) {
                // The step is four floats per vertex; the fourth slot holds the colour bytes and
                // is not read.
                const float* p = v + (q * 4 + k) * 4;
                // The font's y grows downward, so it is negated to make later lines appear lower.
                vertices.emplace_back((p[0] - originX) * scale, -(p[1] - originY) * scale, 0.0f);
            }
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    // Cleared first so that old indices never refer to a shorter vertex array.
    mesh_.SetTriangles({});
    mesh_.SetVertices(std::move(vertices));
    mesh_.SetTriangles(std::move(triangles));
    return mesh_;
}

}  // namespace Engine
