// A fresh folder under the system's temporary one, removed with its contents when the object goes: the
// data folder of a play that starts from a save of its own.
#pragma once

#include <string>

namespace App {

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace App
