// What the companion file system.bin tells about game.bin: its format version and its digest.
#pragma once

#include <string>

namespace Tessera::Core {

struct SystemData {
    static constexpr int VersionCode = 1;
    int Version = 1;       // read from the file; nothing else uses it
    std::string HashCode;  // lowercase SHA-256 of game.bin
};

}  // namespace Tessera::Core
