#include "engine/Platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstddef>
#include <string>

#include "engine/Core/Runtime.h"
#include "engine/Core/Trace.h"

// The page's hooks are optional: a page without them (a test page) runs the game all the same.
EM_JS(void, TesseraPageTrace, (const char* line), {
    if (Module.tesseraTrace) Module.tesseraTrace(UTF8ToString(line));
});
EM_JS(void, TesseraPageFrame, (double frame), {
    if (Module.tesseraFrame) Module.tesseraFrame(frame);
});
#endif

namespace Engine {

void WebPage::AfterFrame(Runtime& runtime) {
#ifdef __EMSCRIPTEN__
    // The trace only grows between clears, so the events past the last count are the new ones.
    static const Runtime* seen = nullptr;
    static std::size_t sent = 0;
    const auto& events = runtime.GetTrace().Events();
    if (seen != &runtime || events.size() < sent) {
        seen = &runtime;
        sent = 0;
    }
    for (; sent < events.size(); ++sent) {
        const std::string line = events[sent].dump();
        TesseraPageTrace(line.c_str());
    }
    TesseraPageFrame(static_cast<double>(runtime.FrameCount()));
#else
    (void)runtime;
#endif
}

}  // namespace Engine
