// A content error: names the file, the object path and the field that are wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
