/*
 * Gives data assets their bounds check, which fails through the ReadContext with the field, the
 * value and both limits.
 */
#include "engine/Assets/DataAsset.h"

#include <cmath>
#include <cstdio>

#include "engine/Assets/TypeInfo.h"

namespace Engine {

namespace {
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}
}  // namespace

void DataAsset::CheckRange(ReadContext& ctx, const std::string& field, double value, double min, double max) {
    // Both limits are allowed; NaN fails the comparisons and is refused.
    if (value >= min && value <= max) return;
    ctx.field = field;
    ctx.Fail(Number(value) + " is outside the sane range " + Number(min) + " to " + Number(max));
}

}  // namespace Engine
