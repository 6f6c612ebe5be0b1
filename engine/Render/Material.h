// A shader name with named properties (colours and vectors, floats, matrices, textures) and a render
// queue. Loaded from JSON or made in code; renderers share it unless they ask for their own copy.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Assets/DataAsset.h"
#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Render/Texture.h"
#include "engine/Core/IAlphaTarget.h"

namespace Engine {

class Material : public DataAsset, public IAlphaTarget {
    TESSERA_TYPE(Material);

public:
    struct FloatProperty {
        TESSERA_TYPE(FloatProperty);

    public:
        std::string _Name;
        float _Value = 0;
    };
    struct VectorProperty {
        TESSERA_TYPE(VectorProperty);

    public:
        std::string _Name;
        Vector4 _Value{0, 0, 0, 0};
    };
    struct Property {
        enum class Kind { Float, Vector, Matrix, Texture };
        Kind kind = Kind::Float;
        float number = 0;
        Vector4 vector{0, 0, 0, 0};
        Matrix4 matrix{1.0f};
        Ref<Texture> texture;
        std::string texturePath;  // an asset path, resolved by the draw service on first use
    };

    Material();
    explicit Material(std::string shader);
    // Same shader, queue and property values; a new object of its own.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& ShaderName() const { return _Shader; }
    void SetShader(std::string name) { _Shader = std::move(name); }
    // -1: the shader's own queue.
    int RenderQueue() const { return _RenderQueue; }
    void SetRenderQueue(int queue) { _RenderQueue = queue; }

    bool HasProperty(const std::string& name) const;
    Color GetColor(const std::string& name = "_Color") const;
    void SetColor(const Color& c) { SetColor("_Color", c); }
    void SetColor(const std::string& name, const Color& c);
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    Vector4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& v);
    Matrix4 GetMatrix(const std::string& name) const;
    void SetMatrix(const std::string& name, const Matrix4& m);
    // The texture, or null for none or one not loaded yet.
    Texture* GetTexture(const std::string& name = "_MainTex") const;
    void SetTexture(const std::string& name, Texture* texture);
    void SetTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    // By asset path ("Textures/Checker"), loaded when first drawn.
    void SetTexturePath(const std::string& name, const std::string& path);
    // Offset and scale of a texture's coordinates, kept as the vector NAME_ST (scale xy, offset zw).
    Vector2 GetTextureOffset(const std::string& name = "_MainTex") const;
    void SetTextureOffset(const std::string& name, const Vector2& offset);
    Vector2 GetTextureScale(const std::string& name = "_MainTex") const;
    void SetTextureScale(const std::string& name, const Vector2& scale);

    // The alpha of "_Color", for fades.
    float Alpha() const override { return GetColor().a; }
    void SetAlpha(float alpha) override;

    const std::map<std::string, Property>& Properties() const;
    std::map<std::string, Property>& MutableProperties();

private:
    std::map<std::string, Property>& Props() const;

    std::string _Shader = "lit";
    int _RenderQueue = -1;
    Color _Color{1, 1, 1, 1};
    std::string _MainTex;
    std::vector<FloatProperty> _Floats;
    std::vector<VectorProperty> _Vectors;
    // The designer fields above seed the table on first use; afterwards the table is the truth.
    mutable std::map<std::string, Property> properties_;
    mutable bool seeded_ = false;
};

}  // namespace Engine
