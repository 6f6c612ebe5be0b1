/*
 * Moves designer fields between JSON and live objects through the reader, writer and copier stored
 * for each field of a type. One ReadContext travels through a read and carries the current field
 * path, so a fault deep in nested data can say where it arose. Object pointers first pass through
 * `self`, because the field functions work on the registered type's own address.
 */
#include "engine/Assets/TypeInfo.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetError.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/Component.h"

namespace Engine {

std::string ReadContext::Where() const {
    std::string msg = file.empty() ? std::string("<memory>") : file;
    if (!objectPath.empty()) msg += ": " + objectPath;
    if (!owner.empty()) msg += " [" + owner + "]";
    if (!field.empty()) msg += " field \"" + field + "\"";
    return msg;
}

void ReadContext::Fail(const std::string& what) const { throw AssetError(Where() + ": " + what); }

void TypeInfo::ReadFields(void* target, const nlohmann::json& object, ReadContext& ctx,
                          const std::vector<std::string>& reservedKeys) const {
    // A nested read arrives with the outer field already in ctx.field. With prefix "a", key "b" is
    // read as "a.b".
    const std::string prefix = ctx.field;
    for (auto& [key, value] : object.items()) {
        if (std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end()) continue;
        ctx.field = prefix.empty() ? key : prefix + "." + key;
        const FieldInfo* f = FindField(key);
        // Unknown keys stop the read with the list of valid names, so a misspelt field is not
        // silently dropped.
        if (!f) {
            std::string known;
            for (auto& fi : fields) known += (known.empty() ? "" : ", ") + fi.name;
            ctx.Fail("unknown field (" + (name.empty() ? std::string("this type") : name) + " has: " +
                     (known.empty() ? "no fields" : known) + ")");
        }
        f->read(target, value, ctx);
        if (ctx.assets && ctx.assets->RecordsFileReferences() && value.is_string() && !value.get_ref<const std::string&>().empty())
            if (FileKind kind = TypeRegistry::Global().FileKindOf(type, key); kind != FileKind::None)
                ctx.assets->NoteFile({kind, value.get<std::string>(), ctx.Where()});
    }
    // Restored so the caller's later messages name its own field, not the last one read here.
    ctx.field = prefix;
}

nlohmann::json TypeInfo::Defaults() const {
    nlohmann::json out = nlohmann::json::object();
    if (!create || !self) return out;
    const std::unique_ptr<Object> instance = create();
    const void* fieldsOf = self(instance.get());
    // out[f.name] inserts a null entry, which the writer then fills in place.
    for (auto& f : fields) f.write(fieldsOf, out[f.name]);
    return out;
}

std::unique_ptr<Component> TypeInfo::NewComponent() const {
    if (kind != TypeKind::Component || !create) return nullptr;
    std::unique_ptr<Object> made = create();
    // The kind check above is what makes this static downcast valid; ownership passes straight
    // from one pointer to the other.
    return std::unique_ptr<Component>(static_cast<Component*>(made.release()));
}

void TypeInfo::CopyComponentFields(const Component& src, Component& dst, const CopyContext& ctx) const {
    // The field functions take the registered type's own pointer; `self` finds it from the object base.
    CopyFields(self(const_cast<Component*>(&src)), self(&dst), ctx);
}

}  // namespace Engine
