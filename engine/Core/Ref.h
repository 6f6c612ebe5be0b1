// Weak handle to an object in the runtime's table: tests false once the object is destroyed.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/Core/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T may be an interface that a component implements; the object base is found with a dynamic cast.
    Ref(T* p) { Assign(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(other.Get());
    }

    T* Get() const { return ptr_ && Object::IsLive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two handles are equal when they name the same slot and generation (both empty counts as equal).
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.ptr_ == b.ptr_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // Whether this handle ever pointed at something (even if it is gone now).
    bool IsAssigned() const { return ptr_ != nullptr; }

private:
    void Assign(T* p) {
        if (!p) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = static_cast<const Object*>(p);
        else
            o = dynamic_cast<const Object*>(p);
        if (!o) return;
        ptr_ = p;
        slot_ = o->Slot();
        generation_ = o->Generation();
    }

    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace Engine
