// How a designer-field value is written as JSON, in a form its reader takes back: the defaults tools show
// and diff. A codec with its own reading may bring its own Write(const T&, json&).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets/FieldCodec.h"

namespace Engine {

namespace Detail {
// The shortest decimal that reads back as the same float: 0.05f is 0.05, not 0.05000000074505806. Through
// printf's correctly rounded digits rather than std::to_chars, which the web build's C++ library lacks for
// floating point; both C libraries round the same, so both builds write the same text.
inline double Shortest(float value) {
    char text[32];
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));  // nine digits always read back
    return std::strtod(text, nullptr);
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsMinMax : std::false_type {};
template <class T>
struct IsMinMax<MinMax<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsGlmVector : std::false_type {};
template <glm::length_t N>
struct IsGlmVector<glm::vec<N, float, glm::defaultp>> : std::true_type {};
}  // namespace Detail

template <class T>
void WriteField(const T& value, nlohmann::json& out) {
    if constexpr (requires { FieldCodec<T>::Write(value, out); }) {
        FieldCodec<T>::Write(value, out);
    } else if constexpr (std::is_same_v<T, float>) {
        out = Detail::Shortest(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        // By name where the enum has names (flags with no single name stay a number).
        const auto number = static_cast<long long>(value);
        out = number;
        if (const auto* names = Detail::EnumNames(typeid(T)))
            for (auto& [name, v] : *names)
                if (v == number) {
                    out = name;
                    break;
                }
    } else if constexpr (Detail::IsGlmVector<T>::value) {
        out = nlohmann::json::array();
        for (glm::length_t i = 0; i < T::length(); ++i) out.push_back(Detail::Shortest(value[i]));
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        using Detail::Shortest;
        out = nlohmann::json::array({Shortest(value.x), Shortest(value.y), Shortest(value.z), Shortest(value.w)});
    } else if constexpr (std::is_same_v<T, Color>) {
        using Detail::Shortest;
        out = nlohmann::json::array({Shortest(value.r), Shortest(value.g), Shortest(value.b), Shortest(value.a)});
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        out = nlohmann::json::array();
        using Detail::Shortest;
        for (auto& k : value.Keys())
            out.push_back({Shortest(k.time), Shortest(k.value), Shortest(k.inTangent), Shortest(k.outTangent)});
    } else if constexpr (Detail::IsMinMax<T>::value) {
        out = nlohmann::json::array({nullptr, nullptr});
        WriteField(value.min, out[0]);
        WriteField(value.max, out[1]);
    } else if constexpr (Detail::IsVector<T>::value) {
        out = nlohmann::json::array();
        for (auto& item : value) WriteField(item, out.emplace_back());
    } else if constexpr (Detail::IsRef<T>::value) {
        // A default points nowhere; should one point somewhere, the asset it names is the closest form.
        const auto* target = value.Get();
        if (!target) {
            out = nullptr;
        } else if (const auto* o = dynamic_cast<const Object*>(target)) {
            out = {{"asset", o->Name()}};
        } else {
            out = nullptr;
        }
    } else if constexpr (Reflectable<T> && !std::is_base_of_v<Object, T>) {
        const TypeInfo& info = FieldCodec<T>::Info();
        out = nlohmann::json::object();
        for (auto& f : info.fields) f.write(&value, out[f.name]);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this designer-field type: give its FieldCodec a Write");
    }
}

}  // namespace Engine
