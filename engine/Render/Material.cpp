/*
 * Keeps a material's values in one table of named, typed properties that is filled from the
 * serialised fields on first access. The property getters and setters reach the table through
 * Props, which does this seeding once. Getters fall back to a default when a name is missing or
 * holds another kind, while setters replace the kind along with the value. Texture scale and
 * offset share one vector, so setting either reads the other first.
 */
#include "engine/Render/Material.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_REGISTER(Material::FloatProperty, _Name, _Value);
TESSERA_REGISTER(Material::VectorProperty, _Name, _Value);
TESSERA_REGISTER(Material, _Shader, _RenderQueue, _Color, _MainTex, _Floats, _Vectors);
TESSERA_CONTENT_NAME(Material, "Engine.Material");
TESSERA_FILE_FIELD(Material, "_Shader", Shader);
TESSERA_FILE_FIELD(Material, "_MainTex", Picture);

namespace {
Vector4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

Material::Material() = default;

Material::Material(std::string shader) : _Shader(std::move(shader)) {}

// Takes the source's table instead of its seed fields. Going through Props() seeds the source
// first if nothing has read it yet, so its loaded values are not lost.
Material::Material(const Material& other)
    : DataAsset(), IAlphaTarget(), _Shader(other._Shader), _RenderQueue(other._RenderQueue) {
    properties_ = other.Props();
    // Without this the first access would seed the copy from its own default _Color and overwrite
    // the copied one.
    seeded_ = true;
    SetName(other.Name() + " (copy)");
}

// Const so that getters can call it, yet the first call writes the mutable table: even a first
// read changes the object.
std::map<std::string, Material::Property>& Material::Props() const {
    if (!seeded_) {
        seeded_ = true;
        auto& c = properties_["_Color"];
        c.kind = Property::Kind::Vector;
        c.vector = ToVector(_Color);
        if (!_MainTex.empty()) {
            auto& t = properties_["_MainTex"];
            t.kind = Property::Kind::Texture;
            t.texturePath = _MainTex;
        }
        // The lists come after the two single fields, and floats before vectors, so on a shared
        // name the later one wins: a vector named "_Color" replaces the value of the _Color field.
        for (const auto& f : _Floats) {
            auto& p = properties_[f._Name];
            p.kind = Property::Kind::Float;
            p.number = f._Value;
        }
        for (const auto& v : _Vectors) {
            auto& p = properties_[v._Name];
            p.kind = Property::Kind::Vector;
            p.vector = v._Value;
        }
    }
    return properties_;
}

const std::map<std::string, Material::Property>& Material::Properties() const { return Props(); }
std::map<std::string, Material::Property>& Material::MutableProperties() { return Props(); }

bool Material::HasProperty(const std::string& name) const { return Props().count(name) > 0; }

Color Material::GetColor(const std::string& name) const {
    auto& props = Props();
    auto it = props.find(name);
    if (it == props.end() || it->second.kind != Property::Kind::Vector) return {1, 1, 1, 1};
    const Vector4& v = it->second.vector;
    return {v.x, v.y, v.z, v.w};
}

void Material::SetColor(const std::string& name, const Color& c) { SetVector(name, ToVector(c)); }

float Material::GetFloat(const std::string& name) const {
    auto& props = Props();
    auto it = props.find(name);
    return it != props.end() && it->second.kind == Property::Kind::Float ? it->second.number : 0.0f;
}

void Material::SetFloat(const std::string& name, float v) {
    // Creates the entry if it is missing. One of another kind becomes a float, and the getter for
    // its old kind then returns its default, since getters check kind first.
    auto& p = Props()[name];
    p.kind = Property::Kind::Float;
    p.number = v;
}

Vector4 Material::GetVector(const std::string& name) const {
    auto& props = Props();
    auto it = props.find(name);
    return it != props.end() && it->second.kind == Property::Kind::Vector ? it->second.vector : Vector4(0);
}

void Material::SetVector(const std::string& name, const Vector4& v) {
    auto& p = Props()[name];
    p.kind = Property::Kind::Vector;
    p.vector = v;
}

Matrix4 Material::GetMatrix(const std::string& name) const {
    auto& props = Props();
    auto it = props.find(name);
    return it != props.end() && it->second.kind == Property::Kind::Matrix ? it->second.matrix : Matrix4(1.0f);
}

void Material::SetMatrix(const std::string& name, const Matrix4& m) {
    auto& p = Props()[name];
    p.kind = Property::Kind::Matrix;
    p.matrix = m;
}

Texture* Material::GetTexture(const std::string& name) const {
    auto& props = Props();
    auto it = props.find(name);
    return it != props.end() && it->second.kind == Property::Kind::Texture ? it->second.texture.Get() : nullptr;
}

void Material::SetTexture(const std::string& name, Texture* texture) {
    auto& p = Props()[name];
    p.kind = Property::Kind::Texture;
    p.texture = texture;
    // Pointer and path are alternatives: setting one clears the other, so a stale path cannot stay
    // beside the new texture.
    p.texturePath.clear();
}

void Material::SetTexturePath(const std::string& name, const std::string& path) {
    auto& p = Props()[name];
    p.kind = Property::Kind::Texture;
    p.texture = nullptr;
    p.texturePath = path;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    if (!HasProperty(name + "_ST")) return {0, 0};
    const Vector4 st = GetVector(name + "_ST");
    return {st.z, st.w};
}

void Material::SetTextureOffset(const std::string& name, const Vector2& offset) {
    // Read first because the write replaces all four numbers: scale (2, 2) with a new offset (0.5,
    // 0) is stored as (2, 2, 0.5, 0).
    const Vector2 scale = GetTextureScale(name);
    SetVector(name + "_ST", {scale.x, scale.y, offset.x, offset.y});
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    // Tested apart because GetVector's default of zero would give a scale of 0 instead of 1.
    if (!HasProperty(name + "_ST")) return {1, 1};
    const Vector4 st = GetVector(name + "_ST");
    return {st.x, st.y};
}

void Material::SetTextureScale(const std::string& name, const Vector2& scale) {
    const Vector2 offset = GetTextureOffset(name);
    SetVector(name + "_ST", {scale.x, scale.y, offset.x, offset.y});
}

void Material::SetAlpha(float alpha) {
    Color c = GetColor();
    c.a = alpha;
    SetColor(c);
}

}  // namespace Engine
