/*
 * Draws mesh items and screen quads with OpenGL, keeping GPU copies of meshes, textures, targets
 * and programs in maps filled on first use. A surface is chosen first; BeginFrame clears it and
 * resets the state cache, SetTarget sets framebuffer, viewport and scissor, and Clear, Draw and
 * DrawScreenQuads then work inside that rectangle. Draw looks up a program and buffers for each
 * item and sends only the uniform values the program does not hold yet from this pass. The context
 * must be current on the calling thread throughout.
 */
#include "engine/Render/GlBackend.h"

#include "engine/Render/GlApi.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Core/Log.h"
#include "engine/Render/Material.h"
#include "engine/Render/GlStateCache.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/RenderView.h"
#include "engine/Render/Shader.h"
#include "engine/Render/ShaderPrelude.h"
#include "engine/Render/Texture.h"
#include "engine/Render/VertexLayout.h"

namespace Engine {

namespace {

// Resources not used for this many frames are freed: their CPU objects are probably gone.
constexpr long kIdleFrames = 600;

// Maps pixels to clip space: with uSize 800 x 600, (0, 0) becomes (-1, -1), the bottom-left
// corner, and (400, 300) the centre. Both stages share one text, told apart by VERTEX and
// FRAGMENT.
const char* const kScreenSource = R"(
#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
#endif
)";

// An indexCount of 0 marks a mesh with nothing to draw, whether empty or invalid.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t revision = 0;
    GLsizei indexCount = 0;
    long lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t revision = 0;
    // -1 matches no GL value, so the first use sets both parameters. That matters because GL's
    // default minifying filter expects mipmaps, and none are made here.
    GLint filter = -1, wrap = -1;
    long lastUsed = 0;
};

// Colour is a texture, so that materials and quads can sample the result; depth is a renderbuffer
// and serves only while drawing.
struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    long lastUsed = 0;
};

struct Program {
    GLuint id = 0;
    // Every active uniform by name, read once after linking: a name not here is not in the program.
    std::unordered_map<std::string, GLint> locations;
    // The back-end's own uniforms.
    GLint model = -1, normalMatrix = -1, view = -1, proj = -1, cameraPos = -1, lightDir = -1, lightColor = -1,
          ambient = -1, color = -1, mainTexSt = -1, mainTex = -1;
    // Uniform values persist in a program: what it holds already is not sent again.
    std::uint64_t viewPass = 0;
    // Serves as an identity to compare, together with materialPass: a material may change between
    // passes, so the same address in a later pass is uploaded again.
    const Material* material = nullptr;
    std::uint64_t materialPass = 0;

    // Gives -1 for a name the program lacks; Draw and ApplyMaterial test for that before they
    // upload.
    GLint Loc(const std::string& name) const {
        auto it = locations.find(name);
        return it != locations.end() ? it->second : -1;
    }

    void ReadLocations() {
        GLint count = 0, longest = 0;
        glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
        glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
        // At least one char, so the buffer exists even for a program without uniforms.
        std::vector<char> name(static_cast<std::size_t>(std::max(longest, 1)));
        for (GLint i = 0; i < count; ++i) {
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(id, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type, name.data());
            std::string n(name.data(), static_cast<std::size_t>(length));
            // Asked with the name as reported, before the suffix is cut: "uTints[0]" is looked up
            // in full and stored as "uTints".
            const GLint loc = glGetUniformLocation(id, n.c_str());
            // Arrays report their first element; materials name the array.
            if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
            locations.emplace(std::move(n), loc);
        }
        model = Loc("uModel");
        normalMatrix = Loc("uNormalMatrix");
        view = Loc("uView");
        proj = Loc("uProj");
        cameraPos = Loc("uCameraPos");
        lightDir = Loc("uLightDir");
        lightColor = Loc("uLightColor");
        ambient = Loc("uAmbient");
        color = Loc("_Color");
        mainTexSt = Loc("_MainTex_ST");
        mainTex = Loc("_MainTex");
    }
};

// Mesh programs get the shared vertex layout and uniforms; others (screen quads) only the dialect's lines.
GLuint CompileStage(GLenum stage, const std::string& name, const std::string& source, bool mesh) {
    const auto which = stage == GL_VERTEX_SHADER ? ShaderPrelude::Stage::Vertex : ShaderPrelude::Stage::Fragment;
    // The #line directive restarts the count after the prelude, so line numbers in compile errors
    // are those of the shader's own source.
    const std::string text = (mesh ? ShaderPrelude::ForMesh(which) : ShaderPrelude::ForStage(which)) + "#line 1\n" + source;
    GLuint s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint LinkProgram(const std::string& name, const std::string& source, bool mesh = true) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, name, source, mesh);
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, name, source, mesh);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The program keeps its attached shaders alive; deleting them now only marks them, and they go
    // when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("shader \"" + name + "\" (link): " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

struct GlBackend::Impl {
    long frame = 0;
    // Main surface: the window's framebuffer with a letter-box viewport, or an offscreen target.
    bool offscreen = false;
    int drawableWidth = 1, drawableHeight = 1;
    // The game's rectangle within the window, in pixels; outside it lie the letter-box bars.
    Vector4 mainViewport{0, 0, 1, 1};
    GpuTarget mainTarget;
    // The current target's origin inside its framebuffer.
    Vector2 targetOrigin{0, 0};
    // The rectangle last given to SetTarget, in framebuffer pixels. DrawScreenQuads scales its
    // clips to it and restores the scissor from it.
    Vector4 currentViewport{0, 0, 1, 1};

    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::unordered_map<std::uint64_t, GpuTarget> targets;
    // Not swept by Collect: programs stay until the back-end is destroyed. Pointers to entries
    // stay valid when the map grows, which lastProgram relies on.
    std::unordered_map<std::string, Program> programs;
    Program screenProgram;
    GLint screenSize = -1, screenTexture = -1;
    // Skips state changes that GL already has. Code that sets the same state by direct GL calls
    // must call Reset afterwards, as the constructor does, or the cache will skip calls that are
    // needed.
    GlStateCache gl;
    // Counts camera passes, so a program knows whether it holds this pass's view and material values.
    std::uint64_t pass = 0;
    // A memory of one lookup, good for a single pass; lastProgram may be null for a shader that
    // has no usable program.
    const Shader* lastShader = nullptr;
    Program* lastProgram = nullptr;
    GLuint white = 0;
    GLuint quadVao = 0, quadVbo = 0;
    // Vertex data being packed, shared by MeshBuffers and DrawScreenQuads. Each fills and uploads
    // it before the other can run, and keeping it saves an allocation per upload.
    std::vector<float> scratch;
    std::vector<std::pair<int, GLuint>> bindings;
    std::vector<std::string> warned;

    // Matches on the whole text, so a second mesh with the same name and problem is not reported.
    void WarnOnce(const std::string& line) {
        for (auto& w : warned)
            if (w == line) return;
        warned.push_back(line);
        Log::Error(line);
    }

    // Makes the target on first use and gives it new storage when the size changes. The GL names
    // stay the same across a resize, but the picture does not survive it.
    void EnsureTarget(GpuTarget& t, int w, int h) {
        t.lastUsed = frame;
        if (t.fbo && t.width == w && t.height == h) return;
        if (!t.fbo) {
            glGenFramebuffers(1, &t.fbo);
            glGenTextures(1, &t.color);
            glGenRenderbuffers(1, &t.depth);
        }
        t.width = w;
        t.height = h;
        gl.BindTextureForEdit(t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        // This can run in the middle of a pass, when a material samples a render texture for the
        // first time. Without putting the old framebuffer back, the remaining items would be drawn
        // into that texture.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("OpenGL: an offscreen target of " + std::to_string(w) + " x " + std::to_string(h) +
                                     " is not complete");
    }

    static void FreeTarget(GpuTarget& t) {
        // The framebuffer name speaks for all three objects, since EnsureTarget makes them
        // together.
        if (!t.fbo) return;
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        t = {};
    }

    GLuint TextureId(const Texture* tex) {
        // White leaves the colour it is multiplied with unchanged, so an untextured quad or
        // material shows its plain colour.
        if (!tex) return white;
        if (auto* rt = dynamic_cast<const RenderTexture*>(tex)) {
            GpuTarget& t = targets[rt->InstanceId()];
            // Sampling counts as use and may come before any camera has drawn there, so the target
            // is made here too. Sizes below 1 are raised to 1, as in SetTarget, so both agree and
            // neither reallocates the other's storage.
            EnsureTarget(t, std::max(rt->Width(), 1), std::max(rt->Height(), 1));
            return t.color;
        }
        GpuTexture& g = textures[tex->InstanceId()];
        g.lastUsed = frame;
        // Sampling state follows the texture's switches, which may change at any time.
        const GLint filter = tex->bilinear ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // The common case: pixels and sampling state are both current, so nothing is bound.
        if (g.id && g.revision == tex->Revision() && g.filter == filter && g.wrap == wrap) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        gl.BindTextureForEdit(g.id);
        // Pixels and sampling are checked apart, so switching only the filter does not upload the
        // image again.
        if (g.revision != tex->Revision()) {
            g.revision = tex->Revision();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex->Pixels().empty() ? nullptr : tex->Pixels().data());
        }
        if (g.filter != filter || g.wrap != wrap) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            g.filter = filter;
            g.wrap = wrap;
        }
        return g.id;
    }

    // Returns buffers ready to draw, uploading when the mesh's revision differs from the one last
    // seen, or null when there is nothing to draw. The pointer stays valid as the map grows, until
    // Collect erases the entry.
    GpuMesh* MeshBuffers(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.InstanceId()];
        g.lastUsed = frame;
        if (g.revision == mesh.Revision()) return g.indexCount > 0 ? &g : nullptr;
        // Recorded before the validity check, so a bad mesh is tested once per revision and not on
        // each draw.
        g.revision = mesh.Revision();
        g.indexCount = 0;
        if (!mesh.IsValid()) {
            WarnOnce("mesh \"" + mesh.Name() + "\": a triangle index names a missing vertex; not drawn");
            return nullptr;
        }
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        const auto& v = mesh.Vertices();
        const auto& n = mesh.Normals();
        const auto& uv = mesh.Uv();
        const auto& uv2 = mesh.Uv2();
        const auto& c = mesh.Colors();
        const auto stride = static_cast<std::size_t>(VertexLayout::Stride());
        // Zeroes stand in for normals and texture coordinates the mesh does not have, or has too
        // few of.
        scratch.assign(v.size() * stride, 0.0f);
        // Packed in the order of VertexLayout's table.
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Fills floats 0 to 13 of the vertex, so the stride must be at least 14 and a change
            // to VertexLayout's table must be matched here.
            float* p = &scratch[i * stride];
            p[0] = v[i].x, p[1] = v[i].y, p[2] = v[i].z;
            if (i < n.size()) p[3] = n[i].x, p[4] = n[i].y, p[5] = n[i].z;
            if (i < uv.size()) p[6] = uv[i].x, p[7] = uv[i].y;
            if (i < uv2.size()) p[8] = uv2[i].x, p[9] = uv2[i].y;
            // Missing colours become white rather than zero, which would turn shaders that
            // multiply by vertex colour black.
            const Color col = i < c.size() ? c[i] : Color{1, 1, 1, 1};
            p[10] = col.r, p[11] = col.g, p[12] = col.b, p[13] = col.a;
        }
        const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        // Comes first because the vertex array records the index buffer and the attribute pointers
        // set below; with another one bound, that mesh would get them instead.
        gl.BindVertexArray(g.vao);
        gl.BindArrayBuffer(g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(), usage);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        const auto& tris = mesh.Triangles();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(int)), tris.data(), usage);
        for (const VertexLayout::Attribute& a : VertexLayout::Attributes()) {
            const auto location = static_cast<GLuint>(a.location);
            glEnableVertexAttribArray(location);
            // Takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment, so the
            // vertex buffer has to be bound by now. Offsets and stride are counted in floats and
            // turned into bytes here.
            glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride * sizeof(float)),
                                  reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.offset) * sizeof(float)));
        }
        g.indexCount = static_cast<GLsizei>(tris.size());
        return g.indexCount > 0 ? &g : nullptr;
    }

    Program* ProgramFor(const Shader& shader) {
        // Sorted items come in runs of one shader.
        if (&shader == lastShader) return lastProgram;
        // Found by name, so shaders of the same name share one program.
        auto it = programs.find(shader.Name());
        if (it == programs.end()) {
            Program p;
            p.id = LinkProgram(shader.Name(), shader.Source());
            // A shader that fails gets its own copy of the fallback, stored under the shader's
            // name.
            if (!p.id) p.id = LinkProgram("fallback", Shader::Fallback().Source());
            if (p.id) p.ReadLocations();
            // Stored even when the fallback failed as well: the id of 0 keeps later draws from
            // compiling again, and the items are skipped.
            it = programs.emplace(shader.Name(), std::move(p)).first;
        }
        lastShader = &shader;
        lastProgram = it->second.id ? &it->second : nullptr;
        return lastProgram;
    }

    // The material's values go to the program unless it holds them from earlier in this pass; its
    // textures are bound either way, since bindings are the context's, not the program's.
    void ApplyMaterial(Program& prog, const Material& material) {
        const bool upload = prog.material != &material || prog.materialPass != pass;
        prog.material = &material;
        prog.materialPass = pass;
        if (upload) {
            // Defaults go in ahead of the material's own values, which overwrite them. Otherwise a
            // material without a colour would take on that of the last one drawn with this
            // program.
            if (prog.color >= 0) glUniform4f(prog.color, 1, 1, 1, 1);
            if (prog.mainTexSt >= 0) glUniform4f(prog.mainTexSt, 1, 1, 0, 0);
            if (prog.mainTex >= 0) glUniform1i(prog.mainTex, 0);
        }
        // Ids first: an upload binds on the active unit, which must not undo a binding made here.
        bindings.clear();
        bindings.emplace_back(0, white);
        int unit = 1;
        for (const auto& [name, p] : material.Properties()) {
            const GLint loc = prog.Loc(name);
            if (loc < 0) continue;
            if (p.kind == Material::Property::Kind::Texture) {
                const bool main = loc == prog.mainTex;
                // The main texture always has unit 0, the others count up from 1 in property
                // order: a main texture and two more use 0, 1 and 2. The count runs without an
                // upload too, so bindings match the units sent earlier in the pass.
                const int u = main ? 0 : unit++;
                const GLuint id = TextureId(p.texture.Get());
                if (main)
                    bindings.front().second = id;
                else
                    bindings.emplace_back(u, id);
                if (upload) glUniform1i(loc, u);
                continue;
            }
            if (!upload) continue;
            switch (p.kind) {
                case Material::Property::Kind::Float: glUniform1f(loc, p.number); break;
                case Material::Property::Kind::Vector: glUniform4fv(loc, 1, glm::value_ptr(p.vector)); break;
                case Material::Property::Kind::Matrix: glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(p.matrix)); break;
                case Material::Property::Kind::Texture: break;
            }
        }
        for (const auto& [u, id] : bindings) gl.BindTexture(u, id);
    }

    // An offscreen surface starts at its framebuffer's corner; in a window the origin is that of
    // the letter-boxed area, and SetTarget adds it to camera rectangles.
    void BindMain() {
        if (offscreen) {
            glBindFramebuffer(GL_FRAMEBUFFER, mainTarget.fbo);
            targetOrigin = {0, 0};
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            targetOrigin = {mainViewport.x, mainViewport.y};
        }
    }

    // Frees what has been idle for more than kIdleFrames. BeginFrame calls it each 60 frames, so
    // something last used in frame 100 survives frame 660 (560 idle) and goes in frame 720 (620
    // idle). A mesh or texture used again later is uploaded anew.
    void Collect() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > kIdleFrames) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ebo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed > kIdleFrames) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = targets.begin(); it != targets.end();) {
            if (frame - it->second.lastUsed > kIdleFrames) {
                FreeTarget(it->second);
                it = targets.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {
    // The version is major * 10 + minor, so 33 is 3.3 and the message splits it with / and %.
    if (const int version = Gl::ContextVersion(); version < 33)
        throw std::runtime_error("OpenGL 3.3 is needed, the context offers " + std::to_string(version / 10) + "." +
                                 std::to_string(version % 10));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGenTextures(1, &impl_->white);
    glBindTexture(GL_TEXTURE_2D, impl_->white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Nearest needs no mipmaps; under GL's default filter this one-level texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    impl_->screenProgram.id = LinkProgram("screen", kScreenSource, false);
    // Unlike a mesh shader, this program has no fallback, so failure stops the back-end from being
    // made.
    if (!impl_->screenProgram.id) throw std::runtime_error("OpenGL: the screen-quad program does not compile");
    impl_->screenProgram.ReadLocations();
    impl_->screenSize = impl_->screenProgram.Loc("uSize");
    impl_->screenTexture = impl_->screenProgram.Loc("uTexture");
    glGenVertexArrays(1, &impl_->quadVao);
    glGenBuffers(1, &impl_->quadVbo);
    glBindVertexArray(impl_->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->quadVbo);
    // Position, texture coordinates and colour, as in kScreenSource: they start at floats 0, 2 and
    // 4 of the 8 in each vertex, that is at bytes 0, 8 and 16 of 32.
    const int sizes[] = {2, 2, 4};
    int offset = 0;
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
        offset += sizes[a];
    }
    glBindVertexArray(0);
    // The bindings above were made directly, so the cache has to forget what it assumed.
    impl_->gl.Reset();
}

GlBackend::~GlBackend() {
    // Everything goes at once: the context is about to close with the window.
    Impl& s = *impl_;
    for (auto& [id, m] : s.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : s.textures) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : s.targets) Impl::FreeTarget(t);
    Impl::FreeTarget(s.mainTarget);
    for (auto& [name, p] : s.programs) glDeleteProgram(p.id);
    // GL ignores the name 0 when deleting, so entries that did not get a GL object need no check.
    glDeleteProgram(s.screenProgram.id);
    glDeleteTextures(1, &s.white);
    glDeleteVertexArrays(1, &s.quadVao);
    glDeleteBuffers(1, &s.quadVbo);
}

std::string GlBackend::Describe() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

// Only records the values; BindMain and BeginFrame apply them. An offscreen target made earlier is
// kept for a later switch back.
void GlBackend::UseWindowSurface(int drawableWidth, int drawableHeight, const Vector4& viewport) {
    impl_->offscreen = false;
    impl_->drawableWidth = std::max(drawableWidth, 1);
    impl_->drawableHeight = std::max(drawableHeight, 1);
    impl_->mainViewport = viewport;
}

void GlBackend::UseOffscreenSurface(int width, int height) {
    impl_->offscreen = true;
    // Throws if the driver rejects the target. Drawing moves there at the next BindMain, since
    // EnsureTarget restores the framebuffer that was bound.
    impl_->EnsureTarget(impl_->mainTarget, std::max(width, 1), std::max(height, 1));
    impl_->mainViewport = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void GlBackend::BeginFrame() {
    Impl& s = *impl_;
    ++s.frame;
    // Runs ahead of the cache reset below, so no deleted name stays remembered as bound.
    if (s.frame % 60 == 0) s.Collect();
    // Freed objects' names may come back for new ones: start each frame from what is known.
    s.gl.Reset();
    s.BindMain();
    if (s.offscreen) s.mainTarget.lastUsed = s.frame;
    // A scissor left by the last frame's SetTarget would limit the clear; with it off, the
    // letter-box bars turn black too.
    glDisable(GL_SCISSOR_TEST);
    if (!s.offscreen) glViewport(0, 0, s.drawableWidth, s.drawableHeight);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask: if the last item drawn had depth writing off, the depth buffer
    // would keep its old contents.
    s.gl.SetDepthWrite(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::SetTarget(RenderTexture* target, const Vector4& pixelRect) {
    Impl& s = *impl_;
    if (target) {
        GpuTarget& t = s.targets[target->InstanceId()];
        s.EnsureTarget(t, std::max(target->Width(), 1), std::max(target->Height(), 1));
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        s.targetOrigin = {0, 0};
    } else {
        s.BindMain();
    }
    // Camera rectangles count from the target's corner. With a letter-box origin of (100, 0), a
    // rectangle at x = 50 starts at framebuffer pixel 150.
    const Vector4 vp{s.targetOrigin.x + pixelRect.x, s.targetOrigin.y + pixelRect.y, pixelRect.z, pixelRect.w};
    s.currentViewport = vp;
    glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w));
    // glClear ignores the viewport but obeys the scissor, so this is what keeps a camera's clear
    // out of its neighbours' parts of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w));
}

// Clears within the scissor set by SetTarget. With both flags off, nothing is touched and the
// camera draws over what is there.
void GlBackend::Clear(bool color, bool depth, const Color& c) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, c.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        impl_->gl.SetDepthWrite(true);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void GlBackend::Draw(const RenderView& view, std::span<const DrawItem> items) {
    Impl& s = *impl_;
    GlStateCache& gl = s.gl;
    // Programs start with viewPass 0 and the first pass is 1, so a new program always gets the
    // view values.
    ++s.pass;
    // An address kept from an earlier pass may belong to a different shader by now.
    s.lastShader = nullptr;
    gl.SetDepthTest(true);
    // Lets a surface at equal depth draw over an earlier one, so items in one plane show in the
    // order given.
    glDepthFunc(GL_LEQUAL);
    const Program* lastProgram = nullptr;
    const Material* lastMaterial = nullptr;
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.shader || !item.material) continue;
        Program* prog = s.ProgramFor(*item.shader);
        // Buffers come before the state calls below, because an upload binds its own vertex array.
        // An item without a program or anything to draw is skipped without disturbing the state.
        GpuMesh* mesh = prog ? s.MeshBuffers(*item.mesh) : nullptr;
        if (!mesh) continue;
        gl.UseProgram(prog->id);
        if (prog->viewPass != s.pass) {
            prog->viewPass = s.pass;
            if (prog->view >= 0) glUniformMatrix4fv(prog->view, 1, GL_FALSE, glm::value_ptr(view.view));
            if (prog->proj >= 0) glUniformMatrix4fv(prog->proj, 1, GL_FALSE, glm::value_ptr(view.projection));
            if (prog->cameraPos >= 0) glUniform3fv(prog->cameraPos, 1, glm::value_ptr(view.position));
            if (prog->lightDir >= 0) glUniform3fv(prog->lightDir, 1, glm::value_ptr(view.lightDirection));
            if (prog->lightColor >= 0) glUniform3f(prog->lightColor, view.lightColor.r, view.lightColor.g, view.lightColor.b);
            if (prog->ambient >= 0) glUniform3f(prog->ambient, view.ambient.r, view.ambient.g, view.ambient.b);
        }
        const Shader& sh = *item.shader;
        switch (sh.BlendMode()) {
            case Shader::Blend::Opaque: gl.SetBlend(GlStateCache::Blend::Off); break;
            case Shader::Blend::Alpha: gl.SetBlend(GlStateCache::Blend::Alpha); break;
            case Shader::Blend::Additive: gl.SetBlend(GlStateCache::Blend::Additive); break;
        }
        gl.SetDepthWrite(sh.DepthWrite());
        gl.SetCull(sh.CullBack());
        // Front faces wind clockwise; a mirroring transform turns them around.
        gl.SetFrontFace(glm::determinant(Matrix4(item.model)) < 0);

        if (prog->model >= 0) glUniformMatrix4fv(prog->model, 1, GL_FALSE, glm::value_ptr(item.model));
        if (prog->normalMatrix >= 0) {
            // The inverse transpose keeps normals perpendicular under uneven scale: a model
            // stretched by 2 along x scales normals by 0.5 there. Their length changes, so a
            // shader has to normalise them.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(prog->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        }
        // Both are compared, since uniform values belong to a program: the same material under
        // another program has to be applied again.
        if (prog != lastProgram || item.material != lastMaterial) {
            s.ApplyMaterial(*prog, *item.material);
            lastProgram = prog;
            lastMaterial = item.material;
        }
        gl.BindVertexArray(mesh->vao);
        // Indices come from the element buffer recorded in the vertex array, hence the null
        // offset.
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

// Draws quads in the order given, blended and without depth, so later ones cover earlier ones.
// Corners and clips are in a width x height space that is stretched over the current viewport;
// SetTarget must have run first, for the viewport and the scissor test.
void GlBackend::DrawScreenQuads(std::span<const ScreenQuad> quads, int width, int height) {
    if (quads.empty()) return;
    Impl& s = *impl_;
    GlStateCache& gl = s.gl;
    gl.SetDepthTest(false);
    gl.SetCull(false);
    gl.SetBlend(GlStateCache::Blend::Alpha);
    gl.UseProgram(s.screenProgram.id);
    glUniform2f(s.screenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(s.screenTexture, 0);
    gl.BindVertexArray(s.quadVao);
    gl.BindArrayBuffer(s.quadVbo);
    const Vector4 full = s.currentViewport;
    // Quads that share a texture and a clip go out in one batch.
    std::size_t i = 0;
    while (i < quads.size()) {
        std::size_t j = i;
        // Only neighbours are joined: quads with textures A, B, A make three batches, because
        // merging the two A's would change what covers what.
        auto sameBatch = [&](const ScreenQuad& a, const ScreenQuad& b) {
            return a.texture == b.texture && a.clipMin == b.clipMin && a.clipMax == b.clipMax;
        };
        s.scratch.clear();
        while (j < quads.size() && sameBatch(quads[i], quads[j])) {
            const ScreenQuad& q = quads[j];
            const Vector2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
            // Two triangles share the diagonal from corner 0 to corner 2, so the corners must go
            // round the quad in order. Each quad adds 6 vertices of 8 floats, 48 in all.
            for (int k : {0, 1, 2, 0, 2, 3}) {
                s.scratch.insert(s.scratch.end(), {q.corners[k].x, q.corners[k].y, uv[k].x, uv[k].y, q.color.r, q.color.g,
                                                   q.color.b, q.color.a});
            }
            ++j;
        }
        const ScreenQuad& head = quads[i];
        const Vector2 clipSize = head.clipMax - head.clipMin;
        // A clip without area means no clip, so the quads get the whole viewport.
        if (clipSize.x > 0 && clipSize.y > 0) {
            // Scissor boxes are in framebuffer pixels. With a width of 800 over a viewport 1600
            // wide, sx is 2 and a clip starting at x = 10 starts 20 pixels into the viewport.
            const float sx = full.z / static_cast<float>(width), sy = full.w / static_cast<float>(height);
            glScissor(static_cast<GLint>(full.x + head.clipMin.x * sx), static_cast<GLint>(full.y + head.clipMin.y * sy),
                      static_cast<GLsizei>(clipSize.x * sx), static_cast<GLsizei>(clipSize.y * sy));
        } else {
            glScissor(static_cast<GLint>(full.x), static_cast<GLint>(full.y), static_cast<GLsizei>(full.z),
                      static_cast<GLsizei>(full.w));
        }
        gl.BindTexture(0, s.TextureId(head.texture));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.scratch.size() * sizeof(float)), s.scratch.data(),
                     GL_STREAM_DRAW);
        // 8 floats make a vertex: two quads fill 96 floats and draw 12 vertices.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.scratch.size() / 8));
        i = j;
    }
    // Restores the camera's scissor, or a later clear or draw on this target would be cut to the
    // last clip.
    glScissor(static_cast<GLint>(full.x), static_cast<GLint>(full.y), static_cast<GLsizei>(full.z), static_cast<GLsizei>(full.w));
}

// Hands the queued commands to the driver without waiting for them; Finish waits until they are
// done.
void GlBackend::EndFrame() { glFlush(); }

void GlBackend::Finish() { glFinish(); }

// Copies a target into `out`, resizing it to fit: the given render texture or, for null, the main
// surface. In a window only the letter-boxed area is read, without the bars.
void GlBackend::ReadPixels(const RenderTexture* source, Texture& out) {
    Impl& s = *impl_;
    int x = 0, y = 0, w = 0, h = 0;
    if (source) {
        GpuTarget& t = s.targets[source->InstanceId()];
        s.EnsureTarget(t, std::max(source->Width(), 1), std::max(source->Height(), 1));
        // Changes the read binding alone, so drawing goes on into the framebuffer it had.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
        w = t.width;
        h = t.height;
    } else if (s.offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.mainTarget.fbo);
        w = s.mainTarget.width;
        h = s.mainTarget.height;
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        x = static_cast<int>(s.mainViewport.x);
        y = static_cast<int>(s.mainViewport.y);
        w = static_cast<int>(s.mainViewport.z);
        h = static_cast<int>(s.mainViewport.w);
    }
    glFinish();
    // Four bytes per pixel with no padding between rows, as the pack alignment of 1 set in the
    // constructor provides: 1280 x 720 takes 3,686,400 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // OpenGL returns the bottom row first, as textures keep them.
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Done before the pixels are moved in, so the size and the pixel array of `out` agree.
    if (out.Width() != w || out.Height() != h) out.Resize(w, h);
    out.MutablePixels() = std::move(pixels);
}

}  // namespace Engine
