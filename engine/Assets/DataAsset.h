// Base of designer data assets loaded from JSON ({"type": "...", fields...}).
#pragma once

#include <string>

#include "engine/Core/Object.h"

namespace Engine {

struct ReadContext;

class DataAsset : public Object {
public:
    // The asset path it was loaded from ("Data/DataStage").
    const std::string& AssetPath() const { return Name(); }

    // Called once every field is read: values the code computes with are bounded here, so content can
    // never push it into overflow or a division by zero. Fails through `ctx` naming the field.
    virtual void CheckValues(ReadContext& ctx) const { (void)ctx; }

protected:
    // Fails naming `field` when `value` lies outside [min, max].
    static void CheckRange(ReadContext& ctx, const std::string& field, double value, double min, double max);
};

}  // namespace Engine
