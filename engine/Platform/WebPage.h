// What the page hosting the game learns of it: each trace event as a JSON line and the count of frames
// drawn, through functions the page may define on its Module (tesseraTrace, tesseraFrame).
#pragma once

namespace Engine {

class Runtime;

class WebPage {
public:
    // After every frame drawn; does nothing outside a browser.
    static void AfterFrame(Runtime& runtime);
};

}  // namespace Engine
