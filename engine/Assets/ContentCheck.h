// Reads a whole content folder the way the game would, without running it, and collects every fault as
// one line naming the file, the object path and the field.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Assets/FileReference.h"

namespace Engine {

class AssetDatabase;
class Runtime;

class ContentCheck {
public:
    using Opener = std::function<void(const std::string& path)>;

    explicit ContentCheck(Runtime& runtime);

    // How every new check opens files of a kind that the layers above read (pictures, shaders, sounds); the
    // runtime's assembly installs them. A kind without a reader is reported as a fault when it is named.
    using Reader = void (*)(AssetDatabase& assets, const std::string& path);
    static void SetReader(FileKind kind, Reader read);

    // A component type that loads a build scene by itself as its scene starts (not on a player's action).
    void AddAutomaticLoad(std::string componentType, int buildIndex);
    // Replaces how files of `kind` are opened (the game knows its text table's format).
    void SetOpener(FileKind kind, Opener open);

    // False when the folder has no build list: nothing else can be checked then.
    bool CheckBuildList();
    // Every JSON asset but the build list, settings and text tables.
    void CheckAssets();
    // Every picture, shader, sound, scene name and text named by the values read so far.
    void CheckFiles();
    // Runs one check of its own kind; an exception is its fault, after `what` (where it is) unless empty.
    void Check(const std::string& what, const std::function<void()>& fn);

    int Checked() const { return checked_; }
    const std::vector<std::string>& Faults() const { return faults_; }

private:
    void CheckLoops(const std::vector<std::string>& names, const std::vector<std::string>& paths);
    void FindLoads(const nlohmann::json& node, const std::string& parent, std::vector<std::pair<int, std::string>>& out,
                   int depth) const;
    Runtime& runtime_;
    std::map<std::string, int> automaticLoads_;
    std::map<FileKind, Opener> openers_;
    std::vector<std::string> sceneNames_;
    int checked_ = 0;
    std::vector<std::string> faults_;
};

}  // namespace Engine
