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

    // Table access for Ref<T>: the object in `slot` if it still has generation `generation`.
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation);

protected:
    Object();

private:
    friend class Runtime;
    friend class SceneObject;
    std::string name_;
    std::uint64_t id_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroyRequested_ = false;
};

}  // namespace Engine
