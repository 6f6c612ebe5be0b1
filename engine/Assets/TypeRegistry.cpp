/*
 * Keeps registered types, enum names and file marks, and looks them up by name or by type.
 * Registrations wait as function pointers in a queue, and Global() runs the ones not yet applied
 * before it hands out the registry.
 */
#include "engine/Assets/TypeRegistry.h"

#include <algorithm>

namespace Engine {

std::vector<TypeRegistry::Registration>& TypeRegistry::Queue() {
    // Built on first use: registrations run from static initialisers in any order of files.
    static std::vector<Registration> queue;
    return queue;
}

bool TypeRegistry::Enqueue(Registration registration) {
    Queue().push_back(registration);
    return true;
}

TypeRegistry& TypeRegistry::Global() {
    // Allocated once and never deleted, so it stays usable while other statics are destroyed.
    // applied_ is advanced before each registration is called, so one that itself calls Global()
    // goes on with the next entry instead of running again.
    static TypeRegistry* registry = new TypeRegistry();
    // Checked on every use: a static initialiser may queue a registration after the first look-up.
    auto& queue = Queue();
    while (registry->applied_ < queue.size()) queue[registry->applied_++](*registry);
    return *registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::Insert(TypeInfo info) {
    // Both maps hold pointers into types_. A deque keeps its elements in place on push_back, where
    // a vector could move them.
    types_.push_back(std::move(info));
    TypeInfo& stored = types_.back();
    byName_[stored.name] = &stored;
    byType_.emplace(stored.type, &stored);
    return stored;
}

const std::vector<std::pair<std::string, long long>>* TypeRegistry::EnumNames(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

FileKind TypeRegistry::FileKindOf(std::type_index type, const std::string& field) const {
    // Fields that were never marked yield FileKind::None.
    auto it = files_.find({type, field});
    return it == files_.end() ? FileKind::None : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t.name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace Engine
