// A designer-set range.
#pragma once

namespace Engine {

template <class T>
struct MinMax {
    T min{};
    T max{};
    friend bool operator==(const MinMax&, const MinMax&) = default;
};

}  // namespace Engine
