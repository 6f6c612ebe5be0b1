// `tessera types`: every type the content can name, with its designer fields and their defaults, as JSON.
#pragma once

#include <string>
#include <vector>

namespace App {

struct TypesCommand {
    static const char* Help();
    static int Main(const std::vector<std::string>& args);
};

}  // namespace App
