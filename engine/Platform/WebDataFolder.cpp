#include "engine/Platform/WebDataFolder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/Platform/DataFolder.h"

EM_JS(void, TesseraStoreDataFolder, (), {
    if (Module.tesseraDataFolder) Module.tesseraDataFolder.store();
});
#endif

namespace Engine {

void WebDataFolder::Install() {
#ifdef __EMSCRIPTEN__
    // The copy runs in the background; the page queues one more when a write lands during a copy.
    DataFolder::SetWrittenListener([] { TesseraStoreDataFolder(); });
#endif
}

}  // namespace Engine
