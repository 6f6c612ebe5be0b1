// Maps originals to their copies while a tree is instantiated, so references inside the tree follow the copy.
#pragma once

#include <unordered_map>

namespace Engine {

class Object;

struct CopyContext {
    std::unordered_map<const Object*, Object*> remap;
};

}  // namespace Engine
