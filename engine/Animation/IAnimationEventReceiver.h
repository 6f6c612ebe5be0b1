// Implemented by components on an animator's object that want the events placed in its clips.
#pragma once

#include <string>

#include "engine/Animation/AnimationEventArg.h"

namespace Engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void SendEvent(const std::string& name, const AnimationEventArg& arg) = 0;
};

}  // namespace Engine
