// Reading save members by name: absent or null members keep the value they had, a wrong type fails.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Tessera::Core::SaveJson {

using Json = nlohmann::ordered_json;

// False for null, which stands for "keep the defaults"; throws for anything else that is not an object.
inline bool IsObject(const Json& j, const char* what) {
    if (j.is_null()) return false;
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " is not a JSON object");
    return true;
}

template <class T>
void Read(const Json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_enum_v<T>) {
        if (!it->is_number_integer()) throw std::runtime_error(std::string(name) + " is not an integer");
        out = static_cast<T>(it->template get<std::underlying_type_t<T>>());
    } else {
        it->get_to(out);
    }
}

template <class E>
int EnumValue(E e) {
    return static_cast<int>(e);
}

}  // namespace Tessera::Core::SaveJson
