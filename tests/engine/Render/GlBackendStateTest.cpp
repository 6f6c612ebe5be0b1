// The OpenGL back-end against a real context, with the GL entry points it uses wrapped to log each call:
// items that share state change none between them, a differing item changes only what differs, and
// uniform locations are read once per program, never per draw.
#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/Core/Runtime.h"
#include "engine/Platform/Window.h"
#include "engine/Render/DrawItem.h"
#include "engine/Render/GlBackend.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Primitives.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/RenderView.h"
#include "engine/Render/Screen.h"
#include "engine/Render/Texture.h"

namespace {

using namespace Engine;

// The log now being written, or null when nothing is recorded. It is global because the wrappers
// are plain functions with GL's signatures and cannot carry a pointer to a CallLog.
std::vector<std::string>* calls = nullptr;

void Record(std::string name) {
    if (calls) calls->push_back(std::move(name));
}

// The leading space lets the result be appended to the function's name, giving "glEnable blend". A
// capability not listed is still logged as " other", so an unexpected change shows up in a
// comparison.
std::string Cap(GLenum cap) {
    switch (cap) {
        case GL_BLEND: return " blend";
        case GL_DEPTH_TEST: return " depth test";
        case GL_CULL_FACE: return " cull";
        default: return " other";
    }
}

// Each wrapper logs and forwards to the entry point the driver resolved.
#define TESSERA_LOGGED(fn, params, args, name) \
    decltype(epoxy_##fn) real_##fn = nullptr;  \
    void EPOXY_CALLSPEC logged_##fn params {   \
        Record(name);                          \
        real_##fn args;                        \
    }
// The name argument is evaluated inside the wrapper, so it can use the parameters, as Cap(cap)
// does. The function names are only pasted with ##, which keeps epoxy's own macros of the same
// names from expanding.
TESSERA_LOGGED(glEnable, (GLenum cap), (cap), "glEnable" + Cap(cap))
TESSERA_LOGGED(glDisable, (GLenum cap), (cap), "glDisable" + Cap(cap))
TESSERA_LOGGED(glBlendFuncSeparate, (GLenum a, GLenum b, GLenum c, GLenum d), (a, b, c, d), "glBlendFuncSeparate")
TESSERA_LOGGED(glDepthMask, (GLboolean on), (on), "glDepthMask")
TESSERA_LOGGED(glCullFace, (GLenum mode), (mode), "glCullFace")
TESSERA_LOGGED(glFrontFace, (GLenum mode), (mode), "glFrontFace")
TESSERA_LOGGED(glUseProgram, (GLuint p), (p), "glUseProgram")
TESSERA_LOGGED(glActiveTexture, (GLenum unit), (unit), "glActiveTexture")
TESSERA_LOGGED(glBindTexture, (GLenum target, GLuint t), (target, t), "glBindTexture")
TESSERA_LOGGED(glBindVertexArray, (GLuint vao), (vao), "glBindVertexArray")
TESSERA_LOGGED(glUniform4fv, (GLint l, GLsizei c, const GLfloat* v), (l, c, v), "glUniform4fv")
TESSERA_LOGGED(glDrawElements, (GLenum m, GLsizei c, GLenum t, const void* i), (m, c, t, i), "draw")
#undef TESSERA_LOGGED
decltype(epoxy_glGetUniformLocation) real_glGetUniformLocation = nullptr;
// Written out by hand because it has to return the location, while the macro makes wrappers
// without a result.
GLint EPOXY_CALLSPEC logged_glGetUniformLocation(GLuint p, const GLchar* n) {
    Record("glGetUniformLocation");
    return real_glGetUniformLocation(p, n);
}

// Swaps the wrappers in. The entry points must have been resolved by a draw already: an unresolved one
// resolves itself on its first call only while it is still in place.
struct CallLog {
    // The global pointer refers to this member, so a CallLog must stay where it was made. Only one
    // may live at a time: a second would save the wrappers as the real functions, and they would
    // then call themselves without end.
    std::vector<std::string> log;
    CallLog() {
#define TESSERA_SWAP(fn)   \
    real_##fn = epoxy_##fn; \
    epoxy_##fn = logged_##fn;
        TESSERA_SWAP(glEnable) TESSERA_SWAP(glDisable) TESSERA_SWAP(glBlendFuncSeparate) TESSERA_SWAP(glDepthMask)
        TESSERA_SWAP(glCullFace) TESSERA_SWAP(glFrontFace) TESSERA_SWAP(glUseProgram) TESSERA_SWAP(glActiveTexture)
        TESSERA_SWAP(glBindTexture) TESSERA_SWAP(glBindVertexArray) TESSERA_SWAP(glGetUniformLocation)
        TESSERA_SWAP(glUniform4fv) TESSERA_SWAP(glDrawElements)
#undef TESSERA_SWAP
        calls = &log;
    }
    ~CallLog() {
        // Recording stops before the entry points are put back. The list below must match the one
        // in the constructor: a function left out would stay wrapped, and the next CallLog would
        // take the wrapper for the real one.
        calls = nullptr;
#define TESSERA_RESTORE(fn) epoxy_##fn = real_##fn;
        TESSERA_RESTORE(glEnable) TESSERA_RESTORE(glDisable) TESSERA_RESTORE(glBlendFuncSeparate)
        TESSERA_RESTORE(glDepthMask) TESSERA_RESTORE(glCullFace) TESSERA_RESTORE(glFrontFace)
        TESSERA_RESTORE(glUseProgram) TESSERA_RESTORE(glActiveTexture) TESSERA_RESTORE(glBindTexture)
        TESSERA_RESTORE(glBindVertexArray) TESSERA_RESTORE(glGetUniformLocation) TESSERA_RESTORE(glUniform4fv)
        TESSERA_RESTORE(glDrawElements)
#undef TESSERA_RESTORE
    }
    // The state calls sent after the first draw and before the second.
    std::set<std::string> BetweenFirstTwoDraws() const {
        // Callers must make sure that there are two draws first, since stepping past a draw that
        // was not found would leave the log. The result is a set, so order and repeats are lost:
        // two texture binds count as one entry.
        const auto first = std::find(log.begin(), log.end(), "draw");
        const auto second = std::find(first + 1, log.end(), "draw");
        std::set<std::string> out;
        // Uniform values are data for each item rather than state, so they are left out.
        for (auto it = first + 1; it < second; ++it)
            if (*it != "glUniform4fv") out.insert(*it);
        return out;
    }
    // Matches whole entries: "glEnable blend" has to be asked for in full, as "glEnable" alone
    // finds nothing.
    long Count(const std::string& name) const { return std::count(log.begin(), log.end(), name); }
};

class GlBackendState : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // Skipping leaves SetUp here with the pointers still null. TearDown runs all the same, and
        // resetting a null pointer does nothing.
        GTEST_SKIP() << "sanitiser build: the GL driver's own allocations would count as leaks";
#endif
        Window::Options wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.width = wo.height = 64;
        // The window comes first because it brings the GL context that the back-end needs.
        window = std::make_unique<Window>(wo);
        RuntimeOptions ro;
        ro.headless = false;
        runtime = std::make_unique<Runtime>(ro);
        gl = std::make_unique<GlBackend>();
        gl->UseOffscreenSurface(64, 64);
        checker.SetPixel(0, 0, {1, 0, 0, 1});
        textured.SetTexture(&checker);
        other.SetColor({0, 1, 0, 1});
        // A first draw with no log in place, so that the entry points are resolved before a
        // CallLog swaps them. The sprite is included because it also blends, stops depth writes
        // and turns culling off, which the lit item does not.
        Frame({Item(lit), Item(sprite)});
    }
    // Takes things down in the reverse order of SetUp: the back-end goes while the window's
    // context still exists. The screen size restored last was read when the fixture was
    // constructed, before the window changed it.
    void TearDown() override {
        gl.reset();
        runtime.reset();
        window.reset();
        Screen::SetSize(screenWidth, screenHeight);
    }

    // The item only points to its material, so the material must outlive it; the fixture's members
    // do. By default the item is a cube at the origin, so a test names just what differs.
    DrawItem Item(Material& material, PrimitiveType shape = PrimitiveType::Cube, const Matrix4& model = Matrix4(1.0f)) {
        DrawItem item;
        item.mesh = Primitives::Get(shape);
        item.material = &material;
        item.shader = &RenderService::Of(*runtime).FindShader(material.ShaderName());
        item.model = model;
        return item;
    }
    void Frame(const std::vector<DrawItem>& items) {
        gl->BeginFrame();
        gl->Draw(RenderView{}, items);
        gl->EndFrame();
    }

    // A window sets the process-wide screen size: put it back for the tests after this one.
    int screenWidth = Screen::Width(), screenHeight = Screen::Height();
    std::unique_ptr<Window> window;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<GlBackend> gl;
    // Three of these use the lit shader and differ only in their colour or texture, which
    // separates the cost of changing a material from that of changing a shader.
    Material lit{"lit"}, other{"lit"}, textured{"lit"}, unlit{"unlit"}, glass{"transparent"}, sprite{"sprite"}, sparks{"particle"};
    Texture checker{2, 2};
};

TEST_F(GlBackendState, AnItemChangesOnlyTheStateThatDiffersFromTheOneBefore) {
    const Matrix4 moved = glm::translate(Matrix4(1.0f), Vector3(1, 0, 0));
    // Scaling one axis by -1 mirrors the mesh and reverses the winding of its triangles. The front
    // face has to be switched, or culling would remove the wrong sides.
    const Matrix4 mirrored = glm::scale(Matrix4(1.0f), Vector3(-1, 1, 1));
    // Each case is drawn right after a plain lit cube; expected holds the state calls that may
    // fall between the two draws, no more and no fewer.
    struct Case {
        const char* what;
        DrawItem second;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"same shader, material and mesh elsewhere", Item(lit, PrimitiveType::Cube, moved), {}},
        {"another material of the same shader", Item(other), {}},
        {"a mirrored placement", Item(lit, PrimitiveType::Cube, mirrored), {"glFrontFace"}},
        {"another mesh", Item(lit, PrimitiveType::Sphere), {"glBindVertexArray"}},
        {"a texture", Item(textured), {"glBindTexture"}},
        {"another shader with the same state", Item(unlit), {"glUseProgram"}},
        {"blended, no depth writes", Item(glass), {"glUseProgram", "glEnable blend", "glBlendFuncSeparate", "glDepthMask"}},
        {"blended, no depth writes, both sides",
         Item(sprite),
         {"glUseProgram", "glEnable blend", "glBlendFuncSeparate", "glDepthMask", "glDisable cull"}},
    };
    for (const Case& c : cases) {
        const std::vector<DrawItem> items = {Item(lit), c.second};
        Frame(items);  // programs linked, meshes and textures uploaded, entry points resolved
        CallLog log;
        Frame(items);
        // Stops the test unless both draws were logged, which BetweenFirstTwoDraws relies on.
        ASSERT_EQ(log.Count("draw"), 2) << c.what;
        EXPECT_EQ(log.BetweenFirstTwoDraws(), c.expected) << c.what;
    }
}

TEST_F(GlBackendState, UniformLocationsAreReadOnceAndAMaterialsValuesSentOncePerRun) {
    {
        // SetUp drew only lit and sprite items, so both programs are new in this frame. The block
        // ends this log before the next one is made.
        CallLog log;
        Frame({Item(sparks), Item(glass)});
        EXPECT_GT(log.Count("glGetUniformLocation"), 0) << "a new program reads its locations after linking";
    }
    // Five items of one material: its colour (a vector value) goes to the program once.
    std::vector<DrawItem> run(5, Item(other));
    // Six items over three frames make the 18 draws below. With two materials a frame, the vector
    // values are sent 6 times; sending them with each item would take 18. Both programs were
    // linked earlier, so no look-up is expected.
    run.push_back(Item(glass));
    CallLog log;
    for (int frame = 0; frame < 3; ++frame) Frame(run);
    EXPECT_EQ(log.Count("glGetUniformLocation"), 0) << "no look-up by name per draw or per frame";
    EXPECT_EQ(log.Count("draw"), 18);
    EXPECT_EQ(log.Count("glUniform4fv"), 3 * 2) << "once per material per frame, not once per item";
}

TEST_F(GlBackendState, AFrameStartsFromKnownStateAfterObjectsWereFreed) {
    const std::vector<DrawItem> items = {Item(glass)};
    Frame(items);
    // Both frames draw the same single item. If the back-end trusted its memory of the frame
    // before, it would send neither call and both counts would be 0.
    CallLog log;
    Frame(items);
    // What the back-end set last frame is sent again: freed names may have been reused in between.
    EXPECT_EQ(log.Count("glUseProgram"), 1);
    EXPECT_EQ(log.Count("glEnable blend"), 1);
}

}  // namespace
