// The OpenGL entry points the renderer calls: desktop GL through libepoxy natively, GL ES 3.0 (WebGL 2) on
// the web, where the browser provides the functions and no loader is needed.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Gl {

// The context's version as major * 10 + minor, counted as desktop GL: a GL ES 3.0 context offers what the
// renderer needs from 3.3, so it counts as that.
inline int ContextVersion() {
#ifdef __EMSCRIPTEN__
    return 33;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace Engine::Gl
