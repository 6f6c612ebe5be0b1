// `tessera save dump`: prints the decrypted save data of a data folder and whether its digest matches.
#pragma once

#include <string>
#include <vector>

namespace App {

struct SaveCommand {
    static const char* Help();
    static int Main(const std::vector<std::string>& args);
};

}  // namespace App
