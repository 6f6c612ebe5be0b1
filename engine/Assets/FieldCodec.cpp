/*
 * Converts JSON values into field values and words the faults when they do not fit. Failures go
 * through ReadContext::Fail, which does not return, so the code after a check can rely on it. The
 * colour and curve codecs read their numbers through ReadNumber and so share its range check.
 */
#include "engine/Assets/FieldCodec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetError.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

namespace Detail {

// Gives null for null and for an object of another type.
SceneObject* AsSceneObject(Object* o) { return dynamic_cast<SceneObject*>(o); }

const std::vector<std::pair<std::string, long long>>* EnumNames(std::type_index type) {
    return TypeRegistry::Global().EnumNames(type);
}

Object* LoadAssetObject(ReadContext& ctx, const std::string& path) {
    if (!ctx.assets) ctx.Fail("asset references need an asset database");
    try {
        return ctx.assets->LoadObject(path);
    } catch (const AssetError& e) {
        // Wrapping the inner error keeps both ends in the message: the field that holds the
        // reference and the fault inside the asset it names.
        ctx.Fail(std::string("cannot load asset \"") + path + "\": " + e.what());
    }
}

bool IsEnumValue(const std::vector<std::pair<std::string, long long>>& names, long long value) {
    for (auto& [name, v] : names)
        if (v == value) return true;
    return false;
}

std::string EnumList(const std::vector<std::pair<std::string, long long>>& names) {
    std::string known;
    for (auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name;
    return known;
}

namespace {
// Dumping is recursive, so a value nested without bound is shown by its kind only.
bool Shallow(const nlohmann::json& v, int levels) {
    if (!v.is_structured()) return true;
    // Plain values have already passed, so this stops at one more array or object. With 4 levels,
    // [[[[1]]]] is shown in full and [[[[[1]]]]] is not.
    if (levels == 0) return false;
    for (auto& item : v)
        if (!Shallow(item, levels - 1)) return false;
    return true;
}
}  // namespace

std::string Describe(const nlohmann::json& v) {
    if (!Shallow(v, 4)) return std::string(v.type_name()) + (v.is_array() ? " [...]" : " {...}");
    std::string text = v.dump();
    // 37 characters plus the dots make 40, the longest text shown.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(v.type_name()) + " " + text;
}

float ReadNumber(const nlohmann::json& v, ReadContext& ctx) {
    // Whole numbers pass as well, so 1 and 1.0 are equally good for a float field.
    if (!v.is_number()) ctx.Fail("expected a number, got " + Describe(v));
    const double d = v.get<double>();
    // Beyond the float range the value would silently become infinite.
    if (std::fabs(d) > std::numeric_limits<float>::max()) ctx.Fail(v.dump() + " is outside the range of a float");
    return static_cast<float>(d);
}

long long ReadInteger(const nlohmann::json& v, ReadContext& ctx, long long min, unsigned long long max) {
    const std::string range = " (" + std::to_string(min) + " to " + std::to_string(max) + ")";
    // Must come before the signed test, which is true for unsigned values too and would read those
    // above the signed maximum wrongly. `max` is unsigned so that 64-bit unsigned fields fit:
    // 18446744073709551615 is returned as -1, with the same bits.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > max) ctx.Fail(v.dump() + " is outside the field's range" + range);
        return static_cast<long long>(u);
    }
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        // The n > 0 guard keeps negative values out of the unsigned comparison, where -1 would
        // become huge. With a range of -128 to 127, -1 passes and -129 fails on `min`.
        if (n < min || (n > 0 && static_cast<unsigned long long>(n) > max))
            ctx.Fail(v.dump() + " is outside the field's range" + range);
        return n;
    }
    // A number written with a fraction, even 3.0, ends up here.
    ctx.Fail("expected an integer, got " + Describe(v));
}

}  // namespace Detail

void FieldCodec<Color>::Read(Color& out, const nlohmann::json& v, ReadContext& ctx) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Components are taken as given, without clamping to 0..1.
        out.r = Detail::ReadNumber(v[0], ctx);
        out.g = Detail::ReadNumber(v[1], ctx);
        out.b = Detail::ReadNumber(v[2], ctx);
        out.a = v.size() == 4 ? Detail::ReadNumber(v[3], ctx) : 1.0f;
        return;
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            // All digits are checked first because strtol would quietly stop at a bad one.
            // "#FF8000" becomes 1, 128/255 (about 0.502) and 0, with alpha 1.
            if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                auto byte = [&](std::size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
                out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
                return;
            }
        }
    }
    ctx.Fail("expected a colour [r, g, b(, a)] or \"#RRGGBB(AA)\", got " + Detail::Describe(v));
}

void FieldCodec<AnimationCurve>::Read(AnimationCurve& out, const nlohmann::json& v, ReadContext& ctx) {
    // Both a bare list and an object with a "keys" list are accepted.
    const nlohmann::json& keys = v.is_object() && v.contains("keys") ? v["keys"] : v;
    if (!keys.is_array()) ctx.Fail("expected a curve: a list of [time, value(, inTangent, outTangent)] keys");
    std::vector<AnimationCurve::Key> list;
    for (auto& k : keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            ctx.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent], got " + Detail::Describe(k));
        // A key of two numbers keeps zero for both tangents.
        AnimationCurve::Key key{Detail::ReadNumber(k[0], ctx), Detail::ReadNumber(k[1], ctx), 0, 0};
        if (k.size() == 4) {
            key.inTangent = Detail::ReadNumber(k[2], ctx);
            key.outTangent = Detail::ReadNumber(k[3], ctx);
        }
        list.push_back(key);
    }
    // Assigned after the last key is read, so a failed read leaves the old curve in place.
    out = AnimationCurve(std::move(list));
}

}  // namespace Engine
