// How each designer-field type is read from JSON and copied between instances.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets/TypeInfo.h"
#include "engine/Core/Ref.h"
#include "engine/Math/AnimationCurve.h"
#include "engine/Math/Math.h"
#include "engine/Math/MinMax.h"

namespace Engine {

// Turns JSON values into typed C++ fields and copies those fields between instances, with the
// behaviour picked at compile time from the field's type. ReadField and CopyField are the entry
// points; lists, ranges and nested records call back into them for their parts, so nesting
// resolves by recursion. Faults go through ctx.Fail, and the code after such a call relies on it
// not returning. A {"ref"} is the one value not settled during the read: it queues a closure in
// ctx.fixups that fills the field in later.
template <class T>
class TypeBuilder;
class SceneObject;
class Component;

namespace Detail {
// The scene object `o` is, or null (SceneObject is incomplete here).
SceneObject* AsSceneObject(Object* o);
// Enum names registered with TypeRegistry::AddEnum; empty when the enum is read by number only.
const std::vector<std::pair<std::string, long long>>* EnumNames(std::type_index type);
bool IsEnumValue(const std::vector<std::pair<std::string, long long>>& names, long long value);
// The declared names, for messages.
std::string EnumList(const std::vector<std::pair<std::string, long long>>& names);
// Looks up an asset for an {"asset": path} reference (a template root or a data asset).
Object* LoadAssetObject(ReadContext& ctx, const std::string& path);
std::string Describe(const nlohmann::json& v);
float ReadNumber(const nlohmann::json& v, ReadContext& ctx);
// A whole number within [min, max]; a fraction or a number outside the range is a fault, never truncated.
long long ReadInteger(const nlohmann::json& v, ReadContext& ctx, long long min, unsigned long long max);
}  // namespace Detail

// Satisfied by a type with an accessible static Reflect that takes its own TypeBuilder. A derived
// class that merely inherits Reflect does not qualify, because TypeBuilder<Derived>& does not
// convert to TypeBuilder<Base>&.
template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) { T::Reflect(b); };

// Left undefined, so a field type without a specialisation fails to compile. The second parameter
// lets enable_if_t select whole families of types, such as integers or enums.
template <class T, class = void>
struct FieldCodec;

template <class T>
void ReadField(T& out, const nlohmann::json& v, ReadContext& ctx) {
    FieldCodec<T>::Read(out, v, ctx);
}
template <class T>
void CopyField(const T& src, T& dst, const CopyContext& ctx) {
    // Codecs without a Copy get plain assignment. Lists, ranges and nested records bring their own
    // because a Ref may sit inside them and has to be remapped.
    if constexpr (requires { FieldCodec<T>::Copy(src, dst, ctx); })
        FieldCodec<T>::Copy(src, dst, ctx);
    else
        dst = src;
}

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const nlohmann::json& v, ReadContext& ctx) {
        // Strict: 0, 1 and "true" are refused too.
        if (!v.is_boolean()) ctx.Fail("expected true or false, got " + Detail::Describe(v));
        out = v.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const nlohmann::json& v, ReadContext& ctx) {
        // T's own limits are the accepted range, so a uint8_t field takes 0 to 255. The upper
        // limit travels as unsigned long long because the largest uint64_t does not fit in a long
        // long.
        out = static_cast<T>(Detail::ReadInteger(v, ctx, static_cast<long long>(std::numeric_limits<T>::min()),
                                                 static_cast<unsigned long long>(std::numeric_limits<T>::max())));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const nlohmann::json& v, ReadContext& ctx) {
        out = static_cast<T>(Detail::ReadNumber(v, ctx));
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const nlohmann::json& v, ReadContext& ctx) {
        if (!v.is_string()) ctx.Fail("expected a string, got " + Detail::Describe(v));
        out = v.get<std::string>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(T& out, const nlohmann::json& v, ReadContext& ctx) {
        const auto* names = Detail::EnumNames(typeid(T));
        if (v.is_number()) {
            using U = std::underlying_type_t<T>;
            // Two checks in turn: the range of the underlying type, then the declared names if
            // there are any. For a uint8_t enum declaring 0, 1 and 7, the number 300 fails here
            // and 5 fails at the next check.
            const long long n = Detail::ReadInteger(v, ctx, static_cast<long long>(std::numeric_limits<U>::min()),
                                                    static_cast<unsigned long long>(std::numeric_limits<U>::max()));
            // A number that names no declared value would reach switches and tables that cannot handle it.
            if (names && !Detail::IsEnumValue(*names, n))
                ctx.Fail(std::to_string(n) + " is not a declared value (expected one of " + Detail::EnumList(*names) + ")");
            out = static_cast<T>(n);
            return;
        }
        // Names must match exactly, including case. If the enum has no registered names, a string
        // falls through to the last Fail.
        if (v.is_string() && names) {
            for (auto& [name, value] : *names)
                if (name == v.get<std::string>()) {
                    out = static_cast<T>(value);
                    return;
                }
            ctx.Fail("unknown value " + v.dump() + " (expected one of " + Detail::EnumList(*names) + ")");
        }
        ctx.Fail("expected an enum name or number, got " + Detail::Describe(v));
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& out, const nlohmann::json& v, ReadContext& ctx) {
        static const char* const axes[] = {"x", "y", "z", "w"};
        if (v.is_array() && v.size() == N) {
            for (glm::length_t i = 0; i < N; ++i) out[i] = Detail::ReadNumber(v[i], ctx);
            return;
        }
        // The list form needs exactly N numbers, but this form may leave axes out, and those keep
        // what `out` already held: {"y": 2} read over (1, 1, 1) gives (1, 2, 1).
        if (v.is_object()) {
            for (auto& [k, val] : v.items()) {
                // Only the first N axis names are searched, so "z" is unknown to a two-component
                // vector. i == N means no match and must be caught before out[i] is touched.
                glm::length_t i = 0;
                while (i < N && k != axes[i]) ++i;
                if (i == N) ctx.Fail("unknown axis \"" + k + "\"");
                out[i] = Detail::ReadNumber(val, ctx);
            }
            return;
        }
        ctx.Fail("expected " + std::to_string(N) + " numbers, got " + Detail::Describe(v));
    }
};

template <>
struct FieldCodec<Quaternion> {
    // Three numbers are Euler degrees; four are x, y, z, w.
    static void Read(Quaternion& out, const nlohmann::json& v, ReadContext& ctx) {
        if (v.is_array() && v.size() == 3) {
            out = Math::Euler(Detail::ReadNumber(v[0], ctx), Detail::ReadNumber(v[1], ctx), Detail::ReadNumber(v[2], ctx));
            return;
        }
        if (v.is_array() && v.size() == 4) {
            // The JSON order ends with w while the constructor takes w first, hence v[3] in front.
            // Normalising lets content give any length: [0, 0, 0, 2] becomes the identity
            // rotation.
            out = glm::normalize(Quaternion(Detail::ReadNumber(v[3], ctx), Detail::ReadNumber(v[0], ctx),
                                            Detail::ReadNumber(v[1], ctx), Detail::ReadNumber(v[2], ctx)));
            return;
        }
        ctx.Fail("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " + Detail::Describe(v));
    }
};

template <>
struct FieldCodec<Color> {
    static void Read(Color& out, const nlohmann::json& v, ReadContext& ctx);
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(AnimationCurve& out, const nlohmann::json& v, ReadContext& ctx);
};

template <class T>
struct FieldCodec<MinMax<T>> {
    static void Read(MinMax<T>& out, const nlohmann::json& v, ReadContext& ctx) {
        if (v.is_array() && v.size() == 2) {
            ReadField(out.min, v[0], ctx);
            ReadField(out.max, v[1], ctx);
        } else if (v.is_object() && v.contains("min") && v.contains("max") && v.size() == 2) {
            // Indexing a const json with a missing key is undefined behaviour, so both keys are
            // checked first; the size test then rules out extra keys.
            ReadField(out.min, v["min"], ctx);
            ReadField(out.max, v["max"], ctx);
        } else {
            ctx.Fail("expected [min, max] or {\"min\", \"max\"}, got " + Detail::Describe(v));
        }
    }
    static void Copy(const MinMax<T>& src, MinMax<T>& dst, const CopyContext& ctx) {
        CopyField(src.min, dst.min, ctx);
        CopyField(src.max, dst.max, ctx);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& out, const nlohmann::json& v, ReadContext& ctx) {
        if (!v.is_array()) ctx.Fail("expected a list, got " + Detail::Describe(v));
        // The list replaces the old content. Clearing before resizing makes every element fresh,
        // so nothing left from an earlier value shows through where a record omits a field. The
        // size is set before the first read because a Ref element queues a fixup holding its
        // address, and growing the vector later would move it.
        out.clear();
        out.resize(v.size());
        const std::string field = ctx.field;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Faults then name the element, as in points[2], and a nested list extends that to
            // points[2][0].
            ctx.field = field + "[" + std::to_string(i) + "]";
            ReadField(out[i], v[i], ctx);
        }
        ctx.field = field;
    }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CopyContext& ctx) {
        dst.resize(src.size());
        // Element by element rather than by vector assignment, so that references inside the
        // elements are remapped.
        for (std::size_t i = 0; i < src.size(); ++i) CopyField(src[i], dst[i], ctx);
    }
};

// References: {"ref": "id"} names an object or component of the same tree, {"asset": "path"} another asset.
template <class T>
struct FieldCodec<Ref<T>> {
    // The direct cast comes first, so an object that is itself a T is taken before its components
    // are searched. A null result is left to the caller to report.
    static T* Pick(Object* o) {
        if (!o) return nullptr;
        if (auto* t = dynamic_cast<T*>(o)) return t;
        // A reference typed as a component may name the object that carries it.
        if constexpr (!std::is_same_v<T, SceneObject>)
            if (SceneObject* so = Detail::AsSceneObject(o)) return PickFromObject(so);
        return nullptr;
    }
    // Only declared here because the body needs the complete SceneObject; TypeBuilder.h defines
    // it.
    static T* PickFromObject(SceneObject* so);

    static void Read(Ref<T>& out, const nlohmann::json& v, ReadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
            // Both pointers are needed to resolve an id. ObjectBuilder supplies them for component
            // fields.
            if (!ctx.ids || !ctx.fixups) ctx.Fail("a {\"ref\"} can only point inside an object tree");
            const std::string id = v["ref"].get<std::string>();
            // The closure runs after this read has moved on, so it keeps its own copy of the
            // context for the fault message, with the field name as it is now. The map is captured
            // separately, which is why the copy can drop its pointers.
            ReadContext where = ctx;
            where.ids = nullptr;
            where.fixups = nullptr;
            auto* ids = ctx.ids;
            Ref<T>* target = &out;
            // Deferred so that a reference may name an object built later. `target` is a raw
            // address: the instance holding the field must not move or be destroyed before the
            // fixups run.
            ctx.fixups->push_back([target, id, ids, where] {
                auto it = ids->find(id);
                if (it == ids->end()) where.Fail("dangling reference {\"ref\": \"" + id + "\"}: no object or component has that id");
                T* t = Pick(it->second);
                if (!t) where.Fail("reference {\"ref\": \"" + id + "\"} names something of the wrong type");
                *target = t;
            });
            return;
        }
        if (v.is_object() && v.size() == 1 && v.contains("asset") && v["asset"].is_string()) {
            const std::string path = v["asset"].get<std::string>();
            // Loaded at once, unlike a "ref". Because the result goes through Pick, a field typed
            // as a component can name a template and receive the component found on its root.
            T* t = Pick(Detail::LoadAssetObject(ctx, path));
            if (!t) ctx.Fail("asset \"" + path + "\" is not of the field's type");
            out = t;
            return;
        }
        ctx.Fail("expected {\"ref\": id}, {\"asset\": path} or null, got " + Detail::Describe(v));
    }
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CopyContext& ctx) {
        // remap leads from source objects to their copies. A reference to something inside the
        // copied set is moved to its copy; a null one, or one pointing outside the set, keeps the
        // source's target.
        T* t = src.Get();
        if (t) {
            const Object* o;
            // T may be an interface not derived from Object; then only a dynamic_cast can reach
            // the Object that serves as the map key.
            if constexpr (std::is_base_of_v<Object, T>)
                o = t;
            else
                o = dynamic_cast<const Object*>(t);
            if (auto it = ctx.remap.find(o); it != ctx.remap.end()) {
                dst = dynamic_cast<T*>(it->second);
                return;
            }
        }
        dst = src;
    }
};

// Nested records: plain structs with their own field list.
template <Reflectable T>
struct FieldCodec<T, std::enable_if_t<!std::is_base_of_v<Object, T>>> {
    // Defined in TypeBuilder.h, where TypeBuilder is complete.
    static const TypeInfo& Info();
    static void Read(T& out, const nlohmann::json& v, ReadContext& ctx) {
        if (!v.is_object()) ctx.Fail("expected an object, got " + Detail::Describe(v));
        // ctx is shared with the caller, so the name is put back after the nested fields have been
        // read; otherwise later faults could name the wrong field.
        const std::string field = ctx.field;
        Info().ReadFields(&out, v, ctx, {});
        ctx.field = field;
    }
    static void Copy(const T& src, T& dst, const CopyContext& ctx) { Info().CopyFields(&src, &dst, ctx); }
};

}  // namespace Engine
