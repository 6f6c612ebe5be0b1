// The receiving end of a stream.
#pragma once

#include <functional>
#include <memory>

namespace Engine {

// Holds the two callbacks of a stream's receiver; Next and Completed skip an unset one, so either
// may be left empty.
template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;

    void Next(const T& v) const {
        if (onNext) onNext(v);
    }
    void Completed() const {
        if (onCompleted) onCompleted();
    }
};

template <class T>
using ObserverPtr = std::shared_ptr<const Observer<T>>;

}  // namespace Engine
