// Anything whose end disposes the subscriptions handed to it (scene objects, components); lets AddTo tie a
// subscription to a lifetime without the reactive layer knowing what lives.
#pragma once

namespace Engine {

class Subscription;

class ISubscriptionOwner {
public:
    virtual void AddSubscription(const Subscription& s) = 0;

protected:
    ~ISubscriptionOwner() = default;
};

}  // namespace Engine
