// The drawable size in pixels: the window's, or the reference portrait size when headless.
#pragma once

namespace Engine::Screen {

inline constexpr int ReferenceWidth = 640;
inline constexpr int ReferenceHeight = 1136;

int Width();
int Height();
// Set by the window back-end on resize (and by tests); headless runs keep the reference size.
void SetSize(int width, int height);

}  // namespace Engine::Screen
