#include "engine/Assets/TypeInfo.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Assets/AssetError.h"

namespace Engine {

void ReadContext::Fail(const std::string& what) const {
    std::string msg = file.empty() ? std::string("<memory>") : file;
    if (!objectPath.empty()) msg += ": " + objectPath;
    if (!owner.empty()) msg += " [" + owner + "]";
    if (!field.empty()) msg += " field \"" + field + "\"";
    throw AssetError(msg + ": " + what);
}

void TypeInfo::ReadFields(void* target, const nlohmann::json& object, ReadContext& ctx,
                          const std::vector<std::string>& reservedKeys) const {
    const std::string prefix = ctx.field;
    for (auto& [key, value] : object.items()) {
        if (std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end()) continue;
        ctx.field = prefix.empty() ? key : prefix + "." + key;
        const FieldInfo* f = FindField(key);
        if (!f) {
            std::string known;
            for (auto& fi : fields) known += (known.empty() ? "" : ", ") + fi.name;
            ctx.Fail("unknown field (" + (name.empty() ? std::string("this type") : name) + " has: " +
                     (known.empty() ? "no fields" : known) + ")");
        }
        f->read(target, value, ctx);
    }
    ctx.field = prefix;
}

}  // namespace Engine
