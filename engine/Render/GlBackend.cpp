#include "engine/Render/GlBackend.h"

#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Core/Log.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/RenderView.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Texture.h"

namespace Engine {

namespace {

// Resources not used for this many frames are freed: their CPU objects are probably gone.
constexpr long kIdleFrames = 600;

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

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t revision = 0;
    GLsizei indexCount = 0;
    long lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t revision = 0;
    long lastUsed = 0;
};

struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    long lastUsed = 0;
};

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    GLint Loc(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        const GLint loc = glGetUniformLocation(id, name.c_str());
        locations.emplace(name, loc);
        return loc;
    }
};

GLuint CompileStage(GLenum stage, const std::string& name, const std::string& source) {
    const std::string text = std::string("#version 330 core\n") + (stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n") +
                             "#line 1\n" + source;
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

GLuint LinkProgram(const std::string& name, const std::string& source) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, name, source);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, name, source);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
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
    Vector4 mainViewport{0, 0, 1, 1};
    GpuTarget mainTarget;
    // The current target's origin inside its framebuffer.
    Vector2 targetOrigin{0, 0};
    Vector4 currentViewport{0, 0, 1, 1};

    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::unordered_map<std::uint64_t, GpuTarget> targets;
    std::unordered_map<std::string, Program> programs;
    Program screenProgram;
    GLuint white = 0;
    GLuint quadVao = 0, quadVbo = 0;
    std::vector<float> scratch;
    std::vector<std::string> warned;

    void WarnOnce(const std::string& line) {
        for (auto& w : warned)
            if (w == line) return;
        warned.push_back(line);
        Log::Error(line);
    }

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
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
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
        if (!t.fbo) return;
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        t = {};
    }

    GLuint TextureId(const Texture* tex) {
        if (!tex) return white;
        if (auto* rt = dynamic_cast<const RenderTexture*>(tex)) {
            GpuTarget& t = targets[rt->InstanceId()];
            EnsureTarget(t, std::max(rt->Width(), 1), std::max(rt->Height(), 1));
            return t.color;
        }
        GpuTexture& g = textures[tex->InstanceId()];
        g.lastUsed = frame;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        if (g.revision != tex->Revision()) {
            g.revision = tex->Revision();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex->Pixels().empty() ? nullptr : tex->Pixels().data());
        }
        // Sampling state follows the texture's switches, which may change at any time.
        const GLint filter = tex->bilinear ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return g.id;
    }

    GpuMesh* MeshBuffers(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.InstanceId()];
        g.lastUsed = frame;
        if (g.revision == mesh.Revision()) return g.indexCount > 0 ? &g : nullptr;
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
        constexpr int stride = 14;
        scratch.assign(v.size() * stride, 0.0f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            float* p = &scratch[i * stride];
            p[0] = v[i].x, p[1] = v[i].y, p[2] = v[i].z;
            if (i < n.size()) p[3] = n[i].x, p[4] = n[i].y, p[5] = n[i].z;
            if (i < uv.size()) p[6] = uv[i].x, p[7] = uv[i].y;
            if (i < uv2.size()) p[8] = uv2[i].x, p[9] = uv2[i].y;
            const Color col = i < c.size() ? c[i] : Color{1, 1, 1, 1};
            p[10] = col.r, p[11] = col.g, p[12] = col.b, p[13] = col.a;
        }
        const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(), usage);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        const auto& tris = mesh.Triangles();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(int)), tris.data(), usage);
        const int sizes[] = {3, 3, 2, 2, 4};
        int offset = 0;
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride * sizeof(float),
                                  reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
            offset += sizes[a];
        }
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(tris.size());
        return g.indexCount > 0 ? &g : nullptr;
    }

    Program* ProgramFor(const Shader& shader) {
        auto it = programs.find(shader.Name());
        if (it == programs.end()) {
            Program p;
            p.id = LinkProgram(shader.Name(), shader.Source());
            if (!p.id) p.id = LinkProgram("fallback", Shader::Fallback().Source());
            it = programs.emplace(shader.Name(), std::move(p)).first;
        }
        return it->second.id ? &it->second : nullptr;
    }

    void BindMain() {
        if (offscreen) {
            glBindFramebuffer(GL_FRAMEBUFFER, mainTarget.fbo);
            targetOrigin = {0, 0};
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            targetOrigin = {mainViewport.x, mainViewport.y};
        }
    }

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
    if (epoxy_gl_version() < 33)
        throw std::runtime_error("OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) +
                                 "." + std::to_string(epoxy_gl_version() % 10));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGenTextures(1, &impl_->white);
    glBindTexture(GL_TEXTURE_2D, impl_->white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    impl_->screenProgram.id = LinkProgram("screen", kScreenSource);
    if (!impl_->screenProgram.id) throw std::runtime_error("OpenGL: the screen-quad program does not compile");
    glGenVertexArrays(1, &impl_->quadVao);
    glGenBuffers(1, &impl_->quadVbo);
    glBindVertexArray(impl_->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->quadVbo);
    const int sizes[] = {2, 2, 4};
    int offset = 0;
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
        offset += sizes[a];
    }
    glBindVertexArray(0);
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

void GlBackend::UseWindowSurface(int drawableWidth, int drawableHeight, const Vector4& viewport) {
    impl_->offscreen = false;
    impl_->drawableWidth = std::max(drawableWidth, 1);
    impl_->drawableHeight = std::max(drawableHeight, 1);
    impl_->mainViewport = viewport;
}

void GlBackend::UseOffscreenSurface(int width, int height) {
    impl_->offscreen = true;
    impl_->EnsureTarget(impl_->mainTarget, std::max(width, 1), std::max(height, 1));
    impl_->mainViewport = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void GlBackend::BeginFrame() {
    Impl& s = *impl_;
    ++s.frame;
    if (s.frame % 60 == 0) s.Collect();
    s.BindMain();
    if (s.offscreen) s.mainTarget.lastUsed = s.frame;
    glDisable(GL_SCISSOR_TEST);
    if (!s.offscreen) glViewport(0, 0, s.drawableWidth, s.drawableHeight);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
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
    const Vector4 vp{s.targetOrigin.x + pixelRect.x, s.targetOrigin.y + pixelRect.y, pixelRect.z, pixelRect.w};
    s.currentViewport = vp;
    glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w));
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w));
}

void GlBackend::Clear(bool color, bool depth, const Color& c) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, c.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void GlBackend::Draw(const RenderView& view, std::span<const DrawItem> items) {
    Impl& s = *impl_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const Program* last = nullptr;
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.shader || !item.material) continue;
        Program* prog = s.ProgramFor(*item.shader);
        GpuMesh* mesh = prog ? s.MeshBuffers(*item.mesh) : nullptr;
        if (!mesh) continue;
        if (prog != last) {
            glUseProgram(prog->id);
            glUniformMatrix4fv(prog->Loc("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
            glUniformMatrix4fv(prog->Loc("uProj"), 1, GL_FALSE, glm::value_ptr(view.projection));
            glUniform3fv(prog->Loc("uCameraPos"), 1, glm::value_ptr(view.position));
            glUniform3fv(prog->Loc("uLightDir"), 1, glm::value_ptr(view.lightDirection));
            glUniform3f(prog->Loc("uLightColor"), view.lightColor.r, view.lightColor.g, view.lightColor.b);
            glUniform3f(prog->Loc("uAmbient"), view.ambient.r, view.ambient.g, view.ambient.b);
            last = prog;
        }
        const Shader& sh = *item.shader;
        if (sh.BlendMode() == Shader::Blend::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (sh.BlendMode() == Shader::Blend::Alpha)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        }
        glDepthMask(sh.DepthWrite() ? GL_TRUE : GL_FALSE);
        if (sh.CullBack())
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Front faces wind clockwise; a mirroring transform turns them around.
        glFrontFace(glm::determinant(Matrix4(item.model)) < 0 ? GL_CCW : GL_CW);

        glUniformMatrix4fv(prog->Loc("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(prog->Loc("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(prog->Loc("_Color"), 1, 1, 1, 1);
        glUniform4f(prog->Loc("_MainTex_ST"), 1, 1, 0, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.white);
        glUniform1i(prog->Loc("_MainTex"), 0);
        int unit = 1;
        for (const auto& [name, p] : item.material->Properties()) {
            const GLint loc = prog->Loc(name);
            if (loc < 0) continue;
            switch (p.kind) {
                case Material::Property::Kind::Float: glUniform1f(loc, p.number); break;
                case Material::Property::Kind::Vector: glUniform4fv(loc, 1, glm::value_ptr(p.vector)); break;
                case Material::Property::Kind::Matrix: glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(p.matrix)); break;
                case Material::Property::Kind::Texture: {
                    const int u = name == "_MainTex" ? 0 : unit++;
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
                    glBindTexture(GL_TEXTURE_2D, s.TextureId(p.texture.Get()));
                    glUniform1i(loc, u);
                    break;
                }
            }
        }
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void GlBackend::DrawScreenQuads(std::span<const ScreenQuad> quads, int width, int height) {
    if (quads.empty()) return;
    Impl& s = *impl_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.screenProgram.id);
    glUniform2f(s.screenProgram.Loc("uSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(s.screenProgram.Loc("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
    const Vector4 full = s.currentViewport;
    // Quads that share a texture and a clip go out in one batch.
    std::size_t i = 0;
    while (i < quads.size()) {
        std::size_t j = i;
        auto sameBatch = [&](const ScreenQuad& a, const ScreenQuad& b) {
            return a.texture == b.texture && a.clipMin == b.clipMin && a.clipMax == b.clipMax;
        };
        s.scratch.clear();
        while (j < quads.size() && sameBatch(quads[i], quads[j])) {
            const ScreenQuad& q = quads[j];
            const Vector2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                s.scratch.insert(s.scratch.end(), {q.corners[k].x, q.corners[k].y, uv[k].x, uv[k].y, q.color.r, q.color.g,
                                                   q.color.b, q.color.a});
            }
            ++j;
        }
        const ScreenQuad& head = quads[i];
        const Vector2 clipSize = head.clipMax - head.clipMin;
        if (clipSize.x > 0 && clipSize.y > 0) {
            const float sx = full.z / static_cast<float>(width), sy = full.w / static_cast<float>(height);
            glScissor(static_cast<GLint>(full.x + head.clipMin.x * sx), static_cast<GLint>(full.y + head.clipMin.y * sy),
                      static_cast<GLsizei>(clipSize.x * sx), static_cast<GLsizei>(clipSize.y * sy));
        } else {
            glScissor(static_cast<GLint>(full.x), static_cast<GLint>(full.y), static_cast<GLsizei>(full.z),
                      static_cast<GLsizei>(full.w));
        }
        glBindTexture(GL_TEXTURE_2D, s.TextureId(head.texture));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.scratch.size() * sizeof(float)), s.scratch.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.scratch.size() / 8));
        i = j;
    }
    glBindVertexArray(0);
    glScissor(static_cast<GLint>(full.x), static_cast<GLint>(full.y), static_cast<GLsizei>(full.z), static_cast<GLsizei>(full.w));
}

void GlBackend::EndFrame() { glFlush(); }

void GlBackend::Finish() { glFinish(); }

void GlBackend::ReadPixels(const RenderTexture* source, Texture& out) {
    Impl& s = *impl_;
    int x = 0, y = 0, w = 0, h = 0;
    if (source) {
        GpuTarget& t = s.targets[source->InstanceId()];
        s.EnsureTarget(t, std::max(source->Width(), 1), std::max(source->Height(), 1));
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
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // OpenGL returns the bottom row first, as textures keep them.
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (out.Width() != w || out.Height() != h) out.Resize(w, h);
    out.MutablePixels() = std::move(pixels);
}

}  // namespace Engine
