/*
 * Holds one drawable size for the whole process; SetSize raises zero or negative sides to 1.
 */
#include "engine/Render/Screen.h"

namespace Engine::Screen {

namespace {
int width = ReferenceWidth;
int height = ReferenceHeight;
}  // namespace

int Width() { return width; }
int Height() { return height; }
void SetSize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
}

}  // namespace Engine::Screen
