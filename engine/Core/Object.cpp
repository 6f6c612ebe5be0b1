#include "engine/Core/Object.h"

#include <vector>

namespace Engine {

void PublishObjectTable(const Object::TableSlot* slots, std::uint32_t count) {
    Object::slots_ = slots;
    Object::slotCount_ = count;
}

namespace {
struct ObjectTable {
    std::vector<Object::TableSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextId = 1;

    std::uint32_t Grow() {
        const auto slot = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
        PublishObjectTable(slots.data(), static_cast<std::uint32_t>(slots.size()));
        return slot;
    }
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
        slot_ = t.Grow();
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

}  // namespace Engine
