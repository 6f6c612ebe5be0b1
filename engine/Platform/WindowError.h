// Raised when no window or OpenGL context can be had (no display, no driver); the message is one line.
#pragma once

#include <stdexcept>

namespace Engine {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
