// Base of everything that lives in the runtime's object table: scene objects, components, assets.
#pragma once

#include <cstdint>
#include <string>

namespace Engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Unique for the whole process and growing in creation order: a stable key for sorting.
    std::uint64_t InstanceId() const { return id_; }
    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

    // True once a deferred destruction has been asked for; the object stays usable until the end of frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // One entry of the runtime's object table.
    struct TableSlot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    // Table access for Ref<T>: the object in `slot` if it still has generation `generation`. Inline, because
    // every handle resolve in the frame's update lists comes through here.
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= slotCount_) return nullptr;
        const TableSlot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    // The same test without the pointer: a slot's generation moves on when its object goes, so a match
    // alone says the object is alive.
    static bool IsLive(std::uint32_t slot, std::uint32_t generation) {
        return slot < slotCount_ && slots_[slot].generation == generation;
    }

protected:
    Object();

private:
    friend class Runtime;
    friend void PublishObjectTable(const TableSlot* slots, std::uint32_t count);
    // A view of the table's storage, kept current by the table whenever it grows. Constant-initialised, so
    // objects made during static initialisation find it, and never torn down, as objects held in other statics
    // may outlive every other static.
    static inline constinit const TableSlot* slots_ = nullptr;
    static inline constinit std::uint32_t slotCount_ = 0;

    friend class SceneObject;
    std::string name_;
    std::uint64_t id_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroyRequested_ = false;
};

}  // namespace Engine
