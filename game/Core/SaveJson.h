// Save records to and from JSON through one list of members per record, so that the name written is the
// name read. Reading is strict: a value that does not fit its member fails the whole text, naming the member.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Tessera::Core::SaveJson {

using Json = nlohmann::ordered_json;

// A record lists its members once: `static void Members(Self& self, F&& member)` calls
// `member("Name", self.Name)` for each, in the order they are written.
template <class T>
concept Record = requires(T& t, const T& c) {
    T::Members(t, [](const char*, auto&) {});
    T::Members(c, [](const char*, const auto&) {});
};

// An enumeration says which values it declares with `bool IsDeclared(E)`, found beside it.
template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires(E e) {
    { IsDeclared(e) } -> std::same_as<bool>;
};

template <class T>
Json ToJson(const T& v) {
    if constexpr (Record<T>) {
        Json j = Json::object();
        T::Members(v, [&j](const char* name, const auto& member) { j[name] = ToJson(member); });
        return j;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
        Json j = Json::array();
        for (const auto& e : v) j.push_back(ToJson(e));
        return j;
    } else {
        return Json(v);
    }
}

[[noreturn]] inline void Fail(const std::string& path, const Json& value, const char* expected) {
    // The value as it was written, so that a reader of the log sees what did not fit.
    throw std::runtime_error(path + ": " + value.dump(-1, ' ', false, Json::error_handler_t::replace) + " is not " + expected);
}

inline std::int64_t Integer(const Json& j, const std::string& path) {
    // Only whole JSON numbers within 32 bits: a fraction or a wider number must not be cut to fit.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail(path, j, "a 32-bit integer");
        return j.get<std::int64_t>();
    }
    if (!j.is_number_integer()) Fail(path, j, "an integer");
    // The parser keeps every integer above zero unsigned, so a signed one is negative here.
    const std::int64_t v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min()) Fail(path, j, "a 32-bit integer");
    return v;
}

// Null, like an absent member, keeps what `out` holds; a value of the wrong kind throws.
template <class T>
void FromJson(const Json& j, T& out, const std::string& path) {
    if (j.is_null()) return;
    if constexpr (Record<T>) {
        if (!j.is_object()) Fail(path, j, "a JSON object");
        T::Members(out, [&](const char* name, auto& member) {
            auto it = j.find(name);
            if (it != j.end()) FromJson(*it, member, path.empty() ? name : path + "." + name);
        });
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(path, j, "true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        out = static_cast<int>(Integer(j, path));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(path, j, "a string");
        out = j.get<std::string>();
    } else if constexpr (DeclaredEnum<T>) {
        const auto v = static_cast<T>(Integer(j, path));
        if (!IsDeclared(v)) Fail(path, j, "a declared value");
        out = v;
    } else if constexpr (requires { typename T::value_type; }) {
        if (!j.is_array()) Fail(path, j, "a JSON array");
        T list;
        for (std::size_t i = 0; i < j.size(); ++i)
            FromJson(j[i], list.emplace_back(), path + "[" + std::to_string(i) + "]");
        out = std::move(list);
    } else {
        static_assert(!sizeof(T), "a save member of a type the save file cannot hold");
    }
}

}  // namespace Tessera::Core::SaveJson
