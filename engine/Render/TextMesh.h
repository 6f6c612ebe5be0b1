// Text placed in the world, drawn by the mesh renderer on the same object with a small built-in stroke
// font (printable ASCII; other characters leave a gap). One line is character size x font size / 12
// units high (font size 0 counts as 12).
#pragma once

#include <memory>
#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"

namespace Engine {

class TextMesh : public Component {
    TESSERA_TYPE(TextMesh);

public:
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    enum class Alignment { Left, Center, Right };

    TextMesh();
    ~TextMesh() override;
    bool IsBehaviour() const override { return false; }

    const std::string& Text() const { return _Text; }
    void SetText(std::string text) { _Text = std::move(text); }
    int FontSize() const { return _FontSize; }
    void SetFontSize(int size) { _FontSize = size; }
    float CharacterSize() const { return _CharacterSize; }
    void SetCharacterSize(float s) { _CharacterSize = s; }
    const Color& GetColor() const { return _Color; }
    void SetColor(const Color& c) { _Color = c; }
    Anchor GetAnchor() const { return _Anchor; }
    void SetAnchor(Anchor a) { _Anchor = a; }
    Alignment GetAlignment() const { return _Alignment; }
    void SetAlignment(Alignment a) { _Alignment = a; }

    // Glyph quads in the object's space, rebuilt when the text or its layout changed.
    const Mesh& GlyphMesh();
    // Drawn with this when the mesh renderer has no material: see-through, coloured by the text colour.
    Material* DefaultMaterial();

private:
    std::string _Text;
    int _FontSize = 0;
    float _CharacterSize = 1;
    Color _Color{1, 1, 1, 1};
    Anchor _Anchor = Anchor::UpperLeft;
    Alignment _Alignment = Alignment::Left;
    Mesh mesh_;
    std::unique_ptr<Material> material_;
    std::string builtKey_;
};

}  // namespace Engine
