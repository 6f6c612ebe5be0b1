// Registered type metadata: name, factory and designer fields with their readers and copiers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Core/ComponentType.h"
#include "engine/Core/CopyContext.h"

namespace Engine {

class AssetDatabase;
class Component;
class Object;

// Where a value is being read from, for references and for error messages.
struct ReadContext {
    std::string file;
    std::string objectPath;
    std::string owner;  // component or asset type
    std::string field;
    AssetDatabase* assets = nullptr;
    // Objects and components of the tree being built, by their local "id".
    std::unordered_map<std::string, Object*>* ids = nullptr;
    // Reference fix-ups, run once the whole tree exists.
    std::vector<std::function<void()>>* fixups = nullptr;

    // "file: object [owner] field \"name\"", the start of every fault.
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& what) const;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<void(const void* src, void* dst, const CopyContext& ctx)> copy;
    // Writes the field's value as JSON its reader takes back (what Defaults shows).
    std::function<void(const void* self, nlohmann::json& out)> write;
};

enum class TypeKind { Component, DataAsset, Record };

class TypeInfo : public ComponentType {
public:
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Record;
    std::function<std::unique_ptr<Object>()> create;
    // From the object base to the registered type's own pointer, the `self` of the field functions.
    std::function<void*(Object*)> self;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(const std::string& fieldName) const {
        for (auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
    void ReadFields(void* target, const nlohmann::json& object, ReadContext& ctx,
                    const std::vector<std::string>& reservedKeys) const;
    void CopyFields(const void* src, void* dst, const CopyContext& ctx) const {
        for (auto& f : fields) f.copy(src, dst, ctx);
    }

    // Every designer field as a default-constructed instance holds it, by field name; empty when the type
    // cannot be created (abstract). Tools show and diff these against what the content sets.
    nlohmann::json Defaults() const;

    const std::string& TypeName() const override { return name; }
    // As the runtime copies components (null for types that are no component or cannot be created).
    std::unique_ptr<Component> NewComponent() const override;
    void CopyComponentFields(const Component& src, Component& dst, const CopyContext& ctx) const override;
};

}  // namespace Engine
