#include "engine/Core/Object.h"

#include <vector>

namespace Engine {

namespace {
struct TableSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct ObjectTable {
    std::vector<TableSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextId = 1;
};
// Never destroyed: objects held in other statics (shared meshes) may outlive every other static.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable();
    return *table;
}
}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    if (t.freeSlots.empty()) {
        slot_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    id_ = t.nextId++;
}

Object::~Object() {
    ObjectTable& t = Table();
    TableSlot& s = t.slots[slot_];
    s.object = nullptr;
    ++s.generation;  // every handle to this slot now tests false, also after the slot is reused
    t.freeSlots.push_back(slot_);
}

Object* Object::Lookup(std::uint32_t slot, std::uint32_t generation) {
    const ObjectTable& t = Table();
    if (slot >= t.slots.size()) return nullptr;
    const TableSlot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace Engine
