// A content value that names a file other than a JSON asset, noted while reading so a check can open it.
#pragma once

#include <string>

namespace Engine {

enum class FileKind { None, Picture, Shader, Sound, Scene, Text };

struct FileReference {
    FileKind kind = FileKind::None;
    std::string path;   // as written: an asset path, a shader name or a scene name
    std::string where;  // file, object path and field, as faults name them
};

}  // namespace Engine
