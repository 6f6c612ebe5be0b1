// Word that files in the persistent data folder have changed, for a platform that keeps the folder in a
// store of its own (a browser's) and must copy it out; natively nobody listens.
#pragma once

#include <functional>

namespace Engine {

class DataFolder {
public:
    using Listener = std::function<void()>;
    // One listener for the process, set by the platform before the game starts; empty: none.
    static void SetWrittenListener(Listener listener);
    // Called once a write to the folder is complete (every file of it in place).
    static void Written();
};

}  // namespace Engine
