#include "CheckCommand.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "CommandLine.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/ContentCheck.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "game/App/Scene/Init.h"
#include "game/Develop/SolutionCheck.h"
#include "game/Utility/TextData.h"

namespace App {

const char* CheckCommand::Help() {
    return "usage: tessera check [--content DIR]\n"
           "  Reads the content folder the way the game would, without running it: the build list (every entry\n"
           "  a scene, listed once, no scene loading itself in a loop), every template, data asset and scene, and\n"
           "  every picture, shader, sound, scene name and text table their values name, the solution each normal\n"
           "  stage's layout carries (Develop.Solution: one stroke or more, two points or more each, frames from 0\n"
           "  in order, points inside the camera's view x -3.2 to 3.2, y -5.7 to 5.7), and the settings files\n"
           "  (each value of its declared type and within its range). Prints each fault with\n"
           "  its file, object and field, and exits 1 if any (also for a folder that is not a content folder).\n";
}

int CheckCommand::Main(const std::vector<std::string>& args) {
    CommandLine cl(args, {"content"}, {});
    Engine::RuntimeOptions options;
    options.contentRoot = cl.Get("content");
    if (!options.contentRoot.empty() && !std::filesystem::is_directory(options.contentRoot))
        throw UsageError("--content: no folder '" + options.contentRoot + "'");
    options.dataDir = (std::filesystem::temp_directory_path() / "tessera-check").string();
    Engine::Log::SetEnabled(false);
    std::unique_ptr<Engine::Runtime> started;
    try {
        started = std::make_unique<Engine::Runtime>(options);
    } catch (const std::exception& e) {
        // A shipped file the runtime cannot start with (a settings file that does not parse) is a fault of
        // the content like any other, reported in the same form rather than as a failure of the command.
        std::printf("FAULT %s (the rest cannot be checked before it is mended)\n", e.what());
        std::printf("checked 1 content items: 1 faults\n");
        return 1;
    }
    Engine::Runtime& runtime = *started;
    Engine::AssetDatabase& assets = runtime.Assets();

    Engine::ContentCheck check(runtime);
    // The boot scene opens the stage scene by itself; a build list that leads it back would never settle.
    check.AddAutomaticLoad("App.Scene.Init", Tessera::App::Scene::Init::StageBuildIndex);
    check.SetOpener(Engine::FileKind::Text, [&assets](const std::string& path) {
        (void)Tessera::Utility::TextData::Parse(assets.Text(path));
    });
    // One call per kind of content; each adds its faults to `check`.
    if (check.CheckBuildList()) {
        check.CheckAssets();
        check.CheckFiles();
    }
    // The stage layouts' solutions: a game rule over files the asset check has read.
    const std::vector<std::string> solutionFaults = Tessera::Develop::SolutionCheck::Faults(assets);
    for (const std::string& fault : check.Faults()) std::printf("FAULT %s\n", fault.c_str());
    for (const std::string& fault : solutionFaults) std::printf("FAULT %s\n", fault.c_str());
    const std::vector<std::string> settingsFaults = Engine::Settings::Validate(runtime.Options().contentRoot + "/settings");
    for (const std::string& fault : settingsFaults) std::printf("FAULT settings: %s\n", fault.c_str());
    const int checked = check.Checked() + 2;
    const int faults = static_cast<int>(check.Faults().size() + solutionFaults.size() + settingsFaults.size());
    std::printf("checked %d content items: %d faults\n", checked, faults);
    return faults == 0 ? 0 : 1;
}

}  // namespace App
