// Every component, data asset and enum the content may name. Each class registers itself beside its own
// definition (TESSERA_CONTENT_NAME, TESSERA_ENUM in TypeBuilder.h); the registrations queue up while the
// program starts and the global registry takes them in on every use, so none can be missed or come too late.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Assets/FileReference.h"
#include "engine/Assets/TypeInfo.h"

namespace Engine {

class TypeRegistry {
public:
    // The process-wide registry, holding every queued registration.
    static TypeRegistry& Global();

    // Queues a registration for the global registry; returns true so a static initialiser can call it.
    using Registration = void (*)(TypeRegistry& registry);
    static bool Enqueue(Registration registration);

    // Registers T under `name` (defined in TypeBuilder.h). A second call for the same type returns the first.
    template <class T>
    TypeInfo& Add(const std::string& name);

    // Enum names, read by name or number; values count from 0 unless given.
    template <class E>
    void AddEnum(std::vector<std::string> names) {
        std::vector<std::pair<std::string, long long>> list;
        for (std::size_t i = 0; i < names.size(); ++i) list.emplace_back(std::move(names[i]), static_cast<long long>(i));
        enums_[typeid(E)] = std::move(list);
    }
    template <class E>
    void AddEnumValues(std::vector<std::pair<std::string, long long>> values) {
        enums_[typeid(E)] = std::move(values);
    }

    // Marks a string field of T (a registered type or a nested record) as naming a file of `kind`.
    template <class T>
    void MarkFile(const std::string& field, FileKind kind) {
        files_[{std::type_index(typeid(T)), field}] = kind;
    }
    FileKind FileKindOf(std::type_index type, const std::string& field) const;

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const std::vector<std::pair<std::string, long long>>* EnumNames(std::type_index type) const;
    std::vector<std::string> Names() const;

    // Every registered type, in registration order.
    const std::deque<TypeInfo>& Types() const { return types_; }

private:
    static std::vector<Registration>& Queue();
    TypeInfo* FindMutable(std::type_index type);
    TypeInfo& Insert(TypeInfo info);
    std::deque<TypeInfo> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, long long>>> enums_;
    std::map<std::pair<std::type_index, std::string>, FileKind> files_;
    std::size_t applied_ = 0;  // how much of the queue this registry has taken in
};

}  // namespace Engine
