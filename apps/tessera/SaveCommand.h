// `tessera save dump`: prints the save data of a data folder as the next start would read it.
#pragma once

#include <string>
#include <vector>

namespace App {

struct SaveCommand {
    static const char* Help();
    static int Main(const std::vector<std::string>& args);
};

}  // namespace App
