/*
 * Implements handles whose copies share one State, so disposing one copy disposes them all, and
 * the bag that disposes many together. A default-made handle has no state and counts as disposed.
 */
#include "engine/React/Subscription.h"

#include <algorithm>

#include "engine/React/ISubscriptionOwner.h"

namespace Engine {

Subscription::Subscription(std::function<void()> onDispose) : state_(std::make_shared<State>()) {
    state_->onDispose = std::move(onDispose);
}

// Has a state, unlike a default handle, so Add can still attach inner subscriptions, as Merge
// does.
Subscription Subscription::Empty() { return Subscription([] {}); }

void Subscription::Dispose() const {
    if (!state_ || state_->disposed) return;
    // The flag and the moves come before the callbacks, so one that disposes this handle again
    // finds nothing left to run.
    state_->disposed = true;
    auto fn = std::move(state_->onDispose);
    auto inner = std::move(state_->inner);
    if (fn) fn();
    for (auto& s : inner) s.Dispose();
}

bool Subscription::IsDisposed() const { return !state_ || state_->disposed; }

void Subscription::Add(Subscription inner) const {
    if (!state_ || state_->disposed) {
        inner.Dispose();
        return;
    }
    state_->inner.push_back(std::move(inner));
}

const Subscription& Subscription::AddTo(ISubscriptionOwner* owner) const {
    if (!owner) {
        Dispose();
        return *this;
    }
    owner->AddSubscription(*this);
    return *this;
}

void CompositeSubscription::Add(Subscription s) {
    // Finished subscriptions pile up on long-lived objects; sweep them out now and then.
    if (items_.size() >= compactAt_) {
        std::erase_if(items_, [](const Subscription& x) { return x.IsDisposed(); });
        // With 20 left the next sweep comes at 40 items; with 3 left, at 16.
        compactAt_ = std::max<std::size_t>(16, items_.size() * 2);
    }
    items_.push_back(std::move(s));
}

void CompositeSubscription::Dispose() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& s : items) s.Dispose();
}

}  // namespace Engine
