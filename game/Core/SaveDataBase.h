// The base of the one data object a save system writes.
#pragma once

#include <string>

namespace Tessera::Core {

class SaveDataBase {
public:
    virtual ~SaveDataBase() = default;
    // The object as the JSON text of the save file, members named as declared.
    virtual std::string ToJson() const = 0;
};

}  // namespace Tessera::Core
