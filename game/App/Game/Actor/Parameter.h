// One animator parameter, written only when the animator's controller declares it.
#pragma once

#include <string_view>
#include <type_traits>

#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"

namespace Tessera::App::Game::Actor {

// Stands for a trigger parameter.
struct trigger {};

template <class T>
class Parameter {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, trigger>);

public:
    Parameter() = default;
    // A null animator or a name its controller does not declare leaves the parameter inert: Set
    // returns early and Value stays at T{}.
    Parameter(Engine::Animator* anim, std::string_view name, T value = T{})
        : _ID(Engine::Animator::StringToHash(name)), _Anim(anim), _IsValid(anim && anim->HasParameter(_ID)) {
        // A trigger has no resting value, so building one must not fire it; the other kinds are
        // written at once.
        if constexpr (!std::is_same_v<T, trigger>) Set(value);
    }

    void Set(T value) {
        Engine::Animator* anim = _Anim.Get();
        // Validity is decided once, at construction, while the handle is read again on each call.
        // A rejected write leaves Value as it was.
        if (!_IsValid || !anim) return;
        Value = value;
        if constexpr (std::is_same_v<T, int>) anim->SetInteger(_ID, value);
        else if constexpr (std::is_same_v<T, bool>) anim->SetBool(_ID, value);
        else if constexpr (std::is_same_v<T, float>) anim->SetFloat(_ID, value);
        else anim->SetTrigger(_ID);
    }
    bool IsValid() const { return _IsValid; }
    Engine::Animator* Anim() const { return _Anim.Get(); }

    T Value{};

private:
    // Must stay declared above _IsValid: members initialise in declaration order, and the
    // HasParameter check reads this hash.
    int _ID = 0;
    Engine::Ref<Engine::Animator> _Anim;
    bool _IsValid = false;
};

}  // namespace Tessera::App::Game::Actor
