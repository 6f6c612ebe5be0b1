// The data folder in a browser: a folder of the page's persistent store (IDBFS), loaded by the page
// before the game boots (web/data-folder.js); this copies it back to the store after every write.
#pragma once

namespace Engine {

class WebDataFolder {
public:
    // Listens for written data-folder files; does nothing outside a browser.
    static void Install();
};

}  // namespace Engine
