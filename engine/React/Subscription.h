// Handle to a live subscription; disposing it stops delivery and cancels whatever the chain scheduled.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class ISubscriptionOwner;

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> onDispose);

    // Stops delivery. Safe to call more than once and from inside a delivery.
    void Dispose() const;
    bool IsDisposed() const;

    // Adds `inner` to this subscription: disposing this one disposes it too (at once if already disposed).
    void Add(Subscription inner) const;

    // Ties the subscription to an object's or component's lifetime (disposed at once for null); returns itself.
    const Subscription& AddTo(ISubscriptionOwner* owner) const;

    static Subscription Empty();

private:
    struct State {
        bool disposed = false;
        std::function<void()> onDispose;
        std::vector<Subscription> inner;
    };
    std::shared_ptr<State> state_;
};

// A bag of subscriptions disposed together.
class CompositeSubscription {
public:
    void Add(Subscription s);
    void Dispose();
    std::size_t Size() const { return items_.size(); }
    ~CompositeSubscription() { Dispose(); }

private:
    std::vector<Subscription> items_;
    std::size_t compactAt_ = 16;
};

}  // namespace Engine
