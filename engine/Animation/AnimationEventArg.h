// The argument an animation event carries to its receivers; a clip may fill any of the three values.
#pragma once

#include <string>

namespace Engine {

struct AnimationEventArg {
    std::string stringValue;
    float floatValue = 0;
    int intValue = 0;
};

}  // namespace Engine
