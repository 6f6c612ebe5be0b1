/*
 * Prints the registered types as a JSON array, one object for each. Main switches logging off and
 * builds a Runtime first, because reading a type's defaults may run constructors that depend on
 * one. It then walks the registry's names, or the single one asked for, and pairs the fields of
 * each type with their default values.
 */
#include "TypesCommand.h"

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

namespace App {

namespace {
// Record leaves the switch and shares the final return. There is no default case, so a compiler
// can warn when a new kind is added.
const char* KindName(Engine::TypeKind kind) {
    switch (kind) {
        case Engine::TypeKind::Component: return "component";
        case Engine::TypeKind::DataAsset: return "data asset";
        case Engine::TypeKind::Record: break;
    }
    return "record";
}
}  // namespace

const char* TypesCommand::Help() {
    return "usage: tessera types [--type NAME]\n"
           "  Prints every registered type as JSON, sorted by name: its kind (component or data asset), whether\n"
           "  content can create it, and each designer field in declaration order with the value a new instance\n"
           "  holds, written the way content writes it. --type prints that one type; an unknown name exits 1.\n";
}

int TypesCommand::Main(const std::vector<std::string>& args) {
    CommandLine cl(args, {"type"}, {});
    // Some constructors read the clocks or settings of a runtime; give them one that touches no player data.
    Engine::RuntimeOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "tessera-types").string();
    Engine::Log::SetEnabled(false);
    Engine::Runtime runtime(options);

    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    std::vector<std::string> names = registry.Names();
    if (cl.Has("type")) {
        // Reported here and not as a UsageError, which would exit with 2 instead of 1.
        if (!registry.Find(cl.Get("type"))) {
            std::fprintf(stderr, "tessera: no registered type named '%s'\n", cl.Get("type").c_str());
            return 1;
        }
        names = {cl.Get("type")};
    }
    // Keys in the order a reader expects them, fields in declaration order: the output diffs line by line.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const std::string& name : names) {
        // Find cannot give null here: the names come from the registry itself or were checked
        // above.
        const Engine::TypeInfo& info = *registry.Find(name);
        const nlohmann::json defaults = info.Defaults();
        nlohmann::ordered_json fields = nlohmann::ordered_json::array();
        for (const Engine::FieldInfo& f : info.fields) {
            nlohmann::ordered_json field = {{"name", f.name}};
            // Defaults come as plain json, a different type from the ordered one used for output,
            // so the value is converted by way of its text. A field without a default gets no
            // "default" key, which keeps it distinct from one whose default is null.
            if (defaults.contains(f.name)) field["default"] = nlohmann::ordered_json::parse(defaults[f.name].dump());
            fields.push_back(std::move(field));
        }
        out.push_back({{"name", name}, {"kind", KindName(info.kind)}, {"creatable", bool(info.create)},
                       {"fields", std::move(fields)}});
    }
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}

}  // namespace App
