/*
 * Turns shader text into a Shader by scanning it for directive lines, and supplies a built-in
 * program parsed the same way. The GLSL itself is stored whole and is not checked here beyond the
 * presence of both stage markers. Settings without a directive keep the defaults from the class,
 * and a repeated directive overrides the earlier one.
 */
#include "engine/Render/Shader.h"

#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {
// Takes aPosition, aUv, aColor, ObjectToClip and the uniforms from the mesh prelude, so it cannot
// compile alone.
const char* const kFallbackSource = R"(//! queue 2000
#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = ObjectToClip(aPosition);
}
#endif
#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUv) * _Color * vColor; }
#endif
)";

bool Switch(const std::string& name, const std::string& key, const std::string& value) {
    if (value == "on") return true;
    if (value == "off") return false;
    throw std::runtime_error("shader " + name + ": `//! " + key + "` takes on or off, not \"" + value + "\"");
}
}  // namespace

Shader Shader::Parse(std::string name, const std::string& text) {
    Shader s;
    s.name_ = std::move(name);
    s.source_ = text;
    if (text.find("#ifdef VERTEX") == std::string::npos || text.find("#ifdef FRAGMENT") == std::string::npos)
        throw std::runtime_error("shader " + s.name_ + ": needs an `#ifdef VERTEX` and an `#ifdef FRAGMENT` section");
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Directives count only at the very start of a line, but anywhere in the text. For "//!
        // queue 3000" the key is "queue" and the value "3000".
        if (line.rfind("//!", 0) != 0) continue;
        std::istringstream words(line.substr(3));
        std::string key, value;
        words >> key >> value;
        if (key == "queue") {
            try {
                s.queue_ = std::stoi(value);
            } catch (const std::exception&) {
                // A missing value is an empty string, which std::stoi rejects too, so it ends up
                // here.
                throw std::runtime_error("shader " + s.name_ + ": `//! queue` takes a number, not \"" + value + "\"");
            }
        } else if (key == "blend") {
            if (value == "opaque") s.blend_ = Blend::Opaque;
            else if (value == "alpha") s.blend_ = Blend::Alpha;
            else if (value == "additive") s.blend_ = Blend::Additive;
            else throw std::runtime_error("shader " + s.name_ + ": `//! blend` is opaque, alpha or additive");
        } else if (key == "zwrite") {
            s.depthWrite_ = Switch(s.name_, key, value);
        } else if (key == "cull") {
            s.cullBack_ = Switch(s.name_, key, value);
        } else if (key == "lit") {
            s.lit_ = Switch(s.name_, key, value);
        } else {
            // Unknown keys fail loudly, so a misspelt directive cannot silently leave a default in
            // place.
            throw std::runtime_error("shader " + s.name_ + ": unknown directive `//! " + key + "`");
        }
    }
    return s;
}

const Shader& Shader::Fallback() {
    static const Shader fallback = Parse("fallback", kFallbackSource);
    return fallback;
}

}  // namespace Engine
