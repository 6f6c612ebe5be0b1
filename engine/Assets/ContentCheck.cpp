/*
 * Checks content by running small steps through Check, which turns an exception into a fault line
 * and lets the rest go on. CheckBuildList comes first, because it collects the scene names that
 * scene references are tested against. CheckAssets then reads the assets with recording on, so the
 * database notes the files their values name, and CheckFiles opens those. Running CheckFiles
 * before CheckAssets would leave it without those references.
 */
#include "engine/Assets/ContentCheck.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/ObjectBuilder.h"
#include "engine/Assets/TypeInfo.h"
#include "engine/Core/Runtime.h"

namespace Engine {

using nlohmann::json;

namespace {
const char* KindName(FileKind kind) {
    switch (kind) {
        case FileKind::Picture: return "picture";
        case FileKind::Shader: return "shader";
        case FileKind::Sound: return "sound";
        case FileKind::Scene: return "scene";
        case FileKind::Text: return "text";
        case FileKind::None: break;
    }
    return "file";
}

// A function-local static is made on first use, so a reader can be installed during program
// start-up without depending on the order in which source files are initialised.
std::map<FileKind, ContentCheck::Reader>& Readers() {
    static std::map<FileKind, ContentCheck::Reader> readers;
    return readers;
}
}  // namespace

// A check copies the readers when it is constructed, so this affects later checks only. A second
// reader for the same kind replaces the first.
void ContentCheck::SetReader(FileKind kind, Reader read) { Readers()[kind] = read; }

// Text and Scene are set after the installed readers and therefore override any reader for those
// two kinds. A scene reference is a build list name, not a file path, so its opener searches
// sceneNames_, which is empty until CheckBuildList has run.
ContentCheck::ContentCheck(Runtime& runtime) : runtime_(runtime) {
    AssetDatabase& assets = runtime_.Assets();
    for (auto& [kind, read] : Readers())
        openers_[kind] = [&assets, read = read](const std::string& path) { read(assets, path); };
    openers_[FileKind::Text] = [&assets](const std::string& path) { (void)assets.Text(path); };
    openers_[FileKind::Scene] = [this](const std::string& name) {
        if (std::find(sceneNames_.begin(), sceneNames_.end(), name) == sceneNames_.end())
            throw std::runtime_error("the build list has no scene of that name");
    };
}

void ContentCheck::AddAutomaticLoad(std::string componentType, int buildIndex) {
    automaticLoads_[std::move(componentType)] = buildIndex;
}

void ContentCheck::SetOpener(FileKind kind, Opener open) { openers_[kind] = std::move(open); }

void ContentCheck::Check(const std::string& what, const std::function<void()>& fn) {
    // Counted before the call, so a failed check is included in the total.
    ++checked_;
    try {
        fn();
    } catch (const std::exception& e) {
        faults_.push_back(what.empty() ? std::string(e.what()) : what + ": " + e.what());
    }
}

bool ContentCheck::CheckBuildList() {
    AssetDatabase& assets = runtime_.Assets();
    if (!assets.Exists("build")) {
        // Counted by hand, as this fault does not go through Check.
        ++checked_;
        faults_.push_back(assets.Root() + ": not a content folder (no build.json)");
        return false;
    }
    // Indexed by build index; an entry that is not a usable scene keeps an empty path.
    std::vector<std::string> names, paths;
    const std::string file = assets.Resolve("build");
    // Stays null when the document has the wrong shape, which makes the loop over the entries
    // below run zero times.
    const json* scenes = nullptr;
    Check("", [&] {
        const json& doc = assets.Json("build");
        if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
            ReadContext{file, "", "", "scenes"}.Fail("expected {\"scenes\": [{\"name\", \"path\"}, ...]}");
        scenes = &doc["scenes"];
        // The game starts at build index 0: an empty list leaves it nothing to start.
        if (scenes->empty()) ReadContext{file, "", "", "scenes"}.Fail("lists no scenes; the game starts at build index 0");
    });
    for (std::size_t i = 0; scenes && i < scenes->size(); ++i) {
        // The slot is added before the entry is checked, so positions keep matching build indices
        // even when an entry fails. If entry 1 is broken, entry 2 still lands at index 2.
        names.emplace_back();
        paths.emplace_back();
        Check("", [&] {
            ReadContext ctx{file, "scenes[" + std::to_string(i) + "]", "", ""};
            const json& s = (*scenes)[i];
            for (const char* key : {"name", "path"}) {
                ctx.field = key;
                if (!s.is_object() || !s.contains(key) || !s[key].is_string() || s[key].get_ref<const std::string&>().empty())
                    ctx.Fail("expected a non-empty string");
            }
            const std::string name = s["name"].get<std::string>(), path = s["path"].get<std::string>();
            ctx.field = "name";
            // This entry's own slot is still empty and its name is known not to be, so a match is
            // always an earlier entry. A third entry that repeats the first one's name reports
            // "also scenes[0]".
            if (auto at = std::find(names.begin(), names.end(), name); at != names.end())
                ctx.Fail("\"" + name + "\" appears twice (also scenes[" + std::to_string(at - names.begin()) + "])");
            // Stored before the path is looked at, so an entry with a bad path does not also make
            // every reference to its name a fault.
            names.back() = name;
            ctx.field = "path";
            if (auto at = std::find(paths.begin(), paths.end(), path); at != paths.end())
                ctx.Fail("\"" + path + "\" appears twice (also scenes[" + std::to_string(at - paths.begin()) + "])");
            if (!assets.Exists(path)) ctx.Fail("no scene file \"" + path + "\"");
            const json* scene = nullptr;
            try {
                scene = &assets.Json(path);
            } catch (const std::exception& e) {
                // Rethrown through the context, so the message names the build list entry as well
                // as the broken file.
                ctx.Fail(e.what());
            }
            if (!scene->is_object() || scene->value("type", "") != "Scene")
                ctx.Fail("\"" + path + "\" is not a scene (\"type\": \"Scene\")");
            // Set last: a path that is not empty is proof for CheckLoops that the file parsed and
            // is a scene.
            paths.back() = path;
        });
    }
    sceneNames_ = names;
    CheckLoops(names, paths);
    return true;
}

// Adds a pair of build index and place for each component registered with AddAutomaticLoad. The
// place grows with the recursion: a component T on "Exit" under "Level" gives "Level/Exit [T]",
// and an object without a name counts as "Object".
void ContentCheck::FindLoads(const json& node, const std::string& parent, std::vector<std::pair<int, std::string>>& out,
                             int depth) const {
    // Deeper trees are a builder fault of their own; the walk only has to stay bounded.
    if (!node.is_object() || depth > ObjectBuilder::kMaxDepth) return;
    const auto name = node.find("name");
    const std::string path =
        parent + (parent.empty() ? "" : "/") + (name != node.end() && name->is_string() ? name->get<std::string>() : "Object");
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (auto& c : *comps)
            if (c.is_object() && c.contains("type") && c["type"].is_string())
                if (auto it = automaticLoads_.find(c["type"].get<std::string>()); it != automaticLoads_.end())
                    out.emplace_back(it->second, path + " [" + it->first + "]");
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (auto& child : *children) FindLoads(child, path, out, depth + 1);
}

void ContentCheck::CheckLoops(const std::vector<std::string>& names, const std::vector<std::string>& paths) {
    AssetDatabase& assets = runtime_.Assets();
    const int count = static_cast<int>(paths.size());
    // Scene i loads loads[i] by itself as it starts.
    std::vector<std::vector<std::pair<int, std::string>>> loads(paths.size());
    for (int i = 0; i < count; ++i) {
        if (paths[static_cast<std::size_t>(i)].empty()) continue;
        const json& doc = assets.Json(paths[static_cast<std::size_t>(i)]);
        if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
            for (auto& node : *objects) FindLoads(node, "", loads[static_cast<std::size_t>(i)], 0);
        // A target outside the list is its own fault here, and the walk below skips it so that it
        // never indexes past `loads`.
        for (auto& [target, where] : loads[static_cast<std::size_t>(i)])
            if (target < 0 || target >= count)
                Check(assets.Resolve(paths[static_cast<std::size_t>(i)]) + ": " + where, [target = target] {
                    throw std::runtime_error("loads build index " + std::to_string(target) + ", which the build list does not have");
                });
    }
    // A loop is reported once, from its first scene in build order.
    for (int start = 0; start < count; ++start) {
        std::vector<int> chain{start};
        std::vector<std::string> via;
        std::set<int> seen{start};
        // Depth-first search for a way back to `start`. `chain` holds the scenes on the current
        // route, and via[i] is the load that leaves chain[i]; both are popped when a branch leads
        // nowhere.
        std::function<bool(int)> walk = [&](int at) {
            for (auto& [target, where] : loads[static_cast<std::size_t>(at)]) {
                if (target < 0 || target >= count) continue;
                if (target == start) {
                    via.push_back(where);
                    return true;
                }
                // A loop through a lower index belongs to the search that started there: for 1 ->
                // 2 -> 1, start 1 reports it and start 2 ignores target 1. A scene already seen is
                // either on the route or has failed to reach `start`, so skipping it also ends
                // loops that do not include `start`.
                if (target < start || !seen.insert(target).second) continue;
                chain.push_back(target);
                via.push_back(where);
                if (walk(target)) return true;
                chain.pop_back();
                via.pop_back();
            }
            return false;
        };
        if (!walk(start)) continue;
        std::string route;
        for (int s : chain) route += names[static_cast<std::size_t>(s)] + " -> ";
        route += names[static_cast<std::size_t>(start)];
        // The fault is placed at the load that closes the loop. With chain {0, 2} named Menu and
        // Stage, the route reads "Menu -> Stage -> Menu" and the file named is Stage's.
        const int last = chain.back();
        Check(assets.Resolve(paths[static_cast<std::size_t>(last)]) + ": " + via.back(), [&] {
            throw std::runtime_error("the scene loads itself in an endless loop (" + route + ")");
        });
    }
}

void ContentCheck::CheckAssets() {
    AssetDatabase& assets = runtime_.Assets();
    // Must be on before the first asset is read, since NoteFile drops references while it is off.
    assets.RecordFileReferences(true);
    for (const std::string& path : assets.List()) {
        if (path == "build" || path.rfind("settings/", 0) == 0 || path.rfind("text/", 0) == 0) continue;
        // The asset's own faults name its file.
        Check("", [&] { assets.Validate(path); });
    }
}

void ContentCheck::CheckFiles() {
    std::set<std::pair<FileKind, std::string>> opened;
    for (const FileReference& ref : runtime_.Assets().FileReferences()) {
        // A file named by many values is opened once, and its fault carries the first place that
        // named it.
        if (!opened.insert({ref.kind, ref.path}).second) continue;
        Check(ref.where, [&] {
            try {
                // For a kind with no opener, at() throws, and the catch below turns that into a
                // "cannot open" fault like any other.
                openers_.at(ref.kind)(ref.path);
            } catch (const std::exception& e) {
                throw std::runtime_error(std::string("cannot open the ") + KindName(ref.kind) + " \"" + ref.path + "\": " + e.what());
            }
        });
    }
}

}  // namespace Engine
