#include "CheckCommand.h"

#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneLoader.h"

namespace App {

const char* CheckCommand::Help() {
    return "usage: tessera check [--content DIR]\n"
           "  Loads every JSON asset under the content folder (templates, data assets, scenes, the build list)\n"
           "  without running it, prints each fault with its file, object and field, and exits 1 if any.\n";
}

int CheckCommand::Main(const std::vector<std::string>& args) {
    CommandLine cl(args, {"content"}, {});
    Engine::RuntimeOptions options;
    options.contentRoot = cl.Get("content");
    if (!options.contentRoot.empty() && !std::filesystem::is_directory(options.contentRoot))
        throw UsageError("--content: no folder '" + options.contentRoot + "'");
    options.dataDir = (std::filesystem::temp_directory_path() / "tessera-check").string();
    Engine::Log::SetEnabled(false);
    Engine::Runtime runtime(options);
    Engine::AssetDatabase& assets = runtime.Assets();

    int checked = 0, faults = 0;
    auto check = [&](const std::string& what, auto&& fn) {
        ++checked;
        try {
            fn();
        } catch (const std::exception& e) {
            ++faults;
            std::printf("FAULT %s: %s\n", what.c_str(), e.what());
        }
    };
    check("build", [&] {
        for (int i = 0; i < runtime.Scenes().BuildCount(); ++i) {
            (void)runtime.Scenes().BuildName(i);
        }
    });
    for (const std::string& path : assets.List()) {
        if (path == "build" || path.rfind("settings/", 0) == 0 || path.rfind("text/", 0) == 0) continue;
        check(path, [&] { assets.Validate(path); });
    }
    std::printf("checked %d content files: %d faults\n", checked, faults);
    return faults == 0 ? 0 : 1;
}

}  // namespace App
