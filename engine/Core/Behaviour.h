// The usual base of game behaviours: a component whose Enabled() switch drives its callbacks.
#pragma once

#include "engine/Core/Component.h"

namespace Engine {

class Behaviour : public Component {};

}  // namespace Engine
