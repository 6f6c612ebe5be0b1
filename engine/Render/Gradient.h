// Colour keys along 0..1, blended linearly between neighbours: trails, lines and particle lifetimes use it.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Math/Math.h"

namespace Engine {

class Gradient {
    TESSERA_TYPE(Gradient);

public:
    struct Key {
        TESSERA_TYPE(Key);

    public:
        float _Time = 0;
        Color _Color{1, 1, 1, 1};
    };

    Gradient() = default;
    static Gradient Between(const Color& start, const Color& end);

    // White for no keys; the first or last key's colour outside their span.
    Color Evaluate(float t) const;
    bool Empty() const { return _Keys.empty(); }
    const std::vector<Key>& Keys() const { return _Keys; }
    void SetKeys(std::vector<Key> keys);

private:
    std::vector<Key> _Keys;
};

}  // namespace Engine
