// Collects a type's designer fields; used by the TESSERA_REGISTER macros next to each class.
#pragma once

#include "engine/Assets/FieldCodec.h"
#include "engine/Assets/FieldWriter.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

// Turns a class's member pointers into a TypeInfo, a list of named fields with type-erased
// functions to read, copy and write each one. The macros below define T::Reflect, which calls
// Field per member; TypeRegistry::Add and the record codec's Info run it on a new TypeInfo. Other
// macros queue registrations during static initialisation. The void pointers later given to a
// field's functions must have been made from a T*, the type the builder was created for.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced separately from T because &T::f takes the type of the class that declares f,
    // which may be a base of T.
    template <class F, class C>
    void Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        // Captures only the member pointer, so one function serves all instances. The cast from
        // void* applies no offset, which is why self must come from a T*.
        f.read = [member](void* self, const nlohmann::json& v, ReadContext& ctx) {
            ReadField(static_cast<T*>(self)->*member, v, ctx);
        };
        f.copy = [member](const void* src, void* dst, const CopyContext& ctx) {
            CopyField(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, ctx);
        };
        f.write = [member](const void* self, nlohmann::json& out) {
            WriteField(static_cast<const T*>(self)->*member, out);
        };
        info_.fields.push_back(std::move(f));
    }

    // Takes the fields of a registered base class.
    template <class B>
    void Base() {
        static_assert(std::is_base_of_v<B, T>);
        // B's fields are gathered by running its Reflect on a temporary, so the result does not
        // depend on whether B has been added to the registry yet.
        TypeInfo baseInfo;
        TypeBuilder<B> b(baseInfo);
        B::Reflect(b);
        for (auto& bf : baseInfo.fields) {
            FieldInfo f;
            f.name = bf.name;
            // The base's function expects a pointer made from a B*. Casting through T* lets the
            // compiler add the offset, which can be non-zero when B is not the first base.
            f.read = [r = bf.read](void* self, const nlohmann::json& v, ReadContext& ctx) {
                r(static_cast<B*>(static_cast<T*>(self)), v, ctx);
            };
            f.copy = [c = bf.copy](const void* src, void* dst, const CopyContext& ctx) {
                c(static_cast<const B*>(static_cast<const T*>(src)), static_cast<B*>(static_cast<T*>(dst)), ctx);
            };
            f.write = [w = bf.write](const void* self, nlohmann::json& out) {
                w(static_cast<const B*>(static_cast<const T*>(self)), out);
            };
            info_.fields.push_back(std::move(f));
        }
    }

private:
    TypeInfo& info_;
};

template <class T>
T* FieldCodec<Ref<T>>::PickFromObject(SceneObject* so) {
    return so->GetComponent<T>();
}

template <Reflectable T>
const TypeInfo& FieldCodec<T, std::enable_if_t<!std::is_base_of_v<Object, T>>>::Info() {
    // Built once, on the first call. Reflect only stores functions and does not call Info, so a
    // record may hold a list of its own type.
    static const TypeInfo info = [] {
        TypeInfo i;
        i.type = typeid(T);
        i.kind = TypeKind::Record;
        TypeBuilder<T> b(i);
        T::Reflect(b);
        return i;
    }();
    return info;
}

template <class T>
TypeInfo& TypeRegistry::Add(const std::string& name) {
    // A type added twice keeps its first entry, including the first name.
    if (TypeInfo* existing = FindMutable(typeid(T))) return *existing;
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    // Components derive from Object too, so they must be tested first or they would be marked as
    // data assets.
    if constexpr (std::is_base_of_v<Component, T>)
        info.kind = TypeKind::Component;
    else if constexpr (std::is_base_of_v<Object, T>)
        info.kind = TypeKind::DataAsset;
    // Stays empty for abstract types and those without a default constructor; ObjectBuilder
    // refuses such components.
    if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    // Produces the T* that the field functions expect, whose address may differ from that of the
    // Object base. Gives null if the object is not a T.
    if constexpr (std::is_base_of_v<Object, T>)
        info.self = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    if constexpr (Reflectable<T>) {
        TypeBuilder<T> b(info);
        T::Reflect(b);
    }
    return Insert(std::move(info));
}

}  // namespace Engine

// The member's own name becomes the JSON key, so renaming a member changes what content must
// write.
#define TESSERA_DETAIL_FIELD(T, f) builder.Field(#f, &T::f);
// The preprocessor does not expand a macro within itself, so the field loop advances one step per
// rescan. Four levels of four calls give 4 x 4 x 4 x 4 = 256 innermost calls, which bounds the
// length of a field list.
#define TESSERA_DETAIL_EXPAND(...) TESSERA_DETAIL_EXPAND4(TESSERA_DETAIL_EXPAND4(TESSERA_DETAIL_EXPAND4(TESSERA_DETAIL_EXPAND4(__VA_ARGS__))))
#define TESSERA_DETAIL_EXPAND4(...) TESSERA_DETAIL_EXPAND3(TESSERA_DETAIL_EXPAND3(TESSERA_DETAIL_EXPAND3(TESSERA_DETAIL_EXPAND3(__VA_ARGS__))))
#define TESSERA_DETAIL_EXPAND3(...) TESSERA_DETAIL_EXPAND2(TESSERA_DETAIL_EXPAND2(TESSERA_DETAIL_EXPAND2(TESSERA_DETAIL_EXPAND2(__VA_ARGS__))))
#define TESSERA_DETAIL_EXPAND2(...) TESSERA_DETAIL_EXPAND1(TESSERA_DETAIL_EXPAND1(TESSERA_DETAIL_EXPAND1(TESSERA_DETAIL_EXPAND1(__VA_ARGS__))))
#define TESSERA_DETAIL_EXPAND1(...) __VA_ARGS__
#define TESSERA_DETAIL_PARENS ()
// __VA_OPT__ makes an empty list expand to nothing, so a class without fields can be registered.
#define TESSERA_DETAIL_FOR_EACH(T, ...) __VA_OPT__(TESSERA_DETAIL_EXPAND(TESSERA_DETAIL_FOR_EACH_HELPER(T, __VA_ARGS__)))
// Emits one field, then leaves AGAIN apart from its parentheses so that it fires on the next
// rescan: (T, a, b) yields the field a, then HELPER(T, b).
#define TESSERA_DETAIL_FOR_EACH_HELPER(T, a, ...) \
    TESSERA_DETAIL_FIELD(T, a) __VA_OPT__(TESSERA_DETAIL_FOR_EACH_AGAIN TESSERA_DETAIL_PARENS(T, __VA_ARGS__))
#define TESSERA_DETAIL_FOR_EACH_AGAIN() TESSERA_DETAIL_FOR_EACH_HELPER

// In the class's source file: TESSERA_REGISTER(Blinker, _IntervalSec, _Target);
#define TESSERA_REGISTER(T, ...)                                        \
    void T::Reflect([[maybe_unused]] ::Engine::TypeBuilder<T>& builder) { \
        TESSERA_DETAIL_FOR_EACH(T, __VA_ARGS__)                         \
    }                                                                   \
    static_assert(true)
// Same, taking the registered fields of a base class first.
#define TESSERA_REGISTER_DERIVED(T, B, ...)                             \
    void T::Reflect([[maybe_unused]] ::Engine::TypeBuilder<T>& builder) { \
        builder.template Base<B>();                                     \
        TESSERA_DETAIL_FOR_EACH(T, __VA_ARGS__)                         \
    }                                                                   \
    static_assert(true)

// ## pastes its operands unexpanded; the extra step lets __COUNTER__ become a number first.
#define TESSERA_DETAIL_CAT2(a, b) a##b
#define TESSERA_DETAIL_CAT(a, b) TESSERA_DETAIL_CAT2(a, b)
// The initialiser of a static bool queues the call, and the counter keeps names distinct within a
// source file. Variadic because the brace lists of the enum macros contain commas.
#define TESSERA_DETAIL_ENQUEUE(...)                                                               \
    [[maybe_unused]] static const bool TESSERA_DETAIL_CAT(tesseraRegistered_, __COUNTER__) = \
        ::Engine::TypeRegistry::Enqueue([](::Engine::TypeRegistry& registry) { __VA_ARGS__; })

// Beside the class, in its source file: content names T by `name` (TESSERA_CONTENT_NAME(Blinker, "Stage.Blinker")).
// With its field list (TESSERA_REGISTER) this is the whole registration: no other file lists the class.
#define TESSERA_CONTENT_NAME(T, name) TESSERA_DETAIL_ENQUEUE(registry.Add<T>(name))
// A string field of T that names a file of a kind (a picture, a sound...), for the content check:
// TESSERA_FILE_FIELD(Material, "_MainTex", Picture).
#define TESSERA_FILE_FIELD(T, field, kind) TESSERA_DETAIL_ENQUEUE(registry.MarkFile<T>(field, ::Engine::FileKind::kind))
// Enum names read by name or number, counting from 0: TESSERA_ENUM(Mode, "Off", "On").
#define TESSERA_ENUM(E, ...) TESSERA_DETAIL_ENQUEUE(registry.AddEnum<E>({__VA_ARGS__}))
// Enum names with their values: TESSERA_ENUM_VALUES(Mood, {"Calm", 0}, {"Angry", 7}).
#define TESSERA_ENUM_VALUES(E, ...) TESSERA_DETAIL_ENQUEUE(registry.AddEnumValues<E>({__VA_ARGS__}))
