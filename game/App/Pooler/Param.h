// What a pooled holder is started with: a place, any object it should show or use, and who to tell
// when it is done.
#pragma once

#include <any>
#include <functional>

#include "engine/Math/Math.h"

namespace Tessera::App::Pooler {

class Param {
public:
    using FinishDelegate = std::function<void()>;

    Engine::Vector3 WorldPos{0, 0, 0};
    std::any Asset;
    FinishDelegate Finish;
};

}  // namespace Tessera::App::Pooler
