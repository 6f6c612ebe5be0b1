// Shared state of a subject: the observer list and a re-entrant, order-keeping emission.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/React/Observer.h"
#include "engine/React/Subscription.h"

namespace Engine::Detail {

// Delivers by walking a vector of nodes by index, each pairing an observer with an alive flag.
// Disposing clears the flag and counts the node as dead; Sweep erases dead nodes later, outside
// emissions. The object must be owned by a shared_ptr, because emitting and subscribing call
// shared_from_this.
template <class T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    void OnNext(const T& value) {
        if (completed_) return;
        // A callback may drop the last owner of this subject; without this the loop would run on
        // in freed memory.
        auto keepAlive = this->shared_from_this();
        Sweep();
        ++depth_;
        // Observers added during this emission sit past `count` and do not get the value in flight.
        const std::size_t count = nodes_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The raw pointer outlives a reallocation of the vector by Subscribe, since the node
            // itself lives on the heap.
            Node* node = nodes_[i].get();
            if (node->alive) node->observer->Next(value);
        }
        --depth_;
    }

    void OnCompleted() {
        if (completed_) return;
        // Set before the callbacks, so a nested OnNext or OnCompleted returns at once.
        completed_ = true;
        auto keepAlive = this->shared_from_this();
        ++depth_;
        const std::size_t count = nodes_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = nodes_[i].get();
            if (node->alive) {
                node->alive = false;
                node->observer->Completed();
            }
        }
        --depth_;
        // An emission further up the stack still indexes the vector, so it is emptied at depth 0.
        if (depth_ == 0) nodes_.clear();
    }

    Subscription Subscribe(ObserverPtr<T> observer) {
        if (completed_) {
            observer->Completed();
            return Subscription::Empty();
        }
        // Sweeps when over half are dead: of 5 nodes, 3 dead trigger it, 2 do not.
        if (dead_ * 2 > nodes_.size()) Sweep();
        auto node = std::make_shared<Node>();
        node->observer = std::move(observer);
        nodes_.push_back(node);
        std::weak_ptr<SubjectCore> weakSelf = this->shared_from_this();
        std::weak_ptr<Node> weakNode = node;
        return Subscription([weakSelf, weakNode] {
            auto n = weakNode.lock();
            if (!n || !n->alive) return;
            n->alive = false;
            if (auto self = weakSelf.lock()) ++self->dead_;
        });
    }

    bool HasObservers() const {
        return std::any_of(nodes_.begin(), nodes_.end(), [](const auto& n) { return n->alive; });
    }
    bool IsCompleted() const { return completed_; }

private:
    struct Node {
        ObserverPtr<T> observer;
        bool alive = true;
    };

    void Sweep() {
        // Nodes are only removed between emissions: a disposed observer may still be running.
        if (depth_ != 0 || dead_ == 0) return;
        std::erase_if(nodes_, [](const auto& n) { return !n->alive; });
        dead_ = 0;
    }

    std::vector<std::shared_ptr<Node>> nodes_;
    int depth_ = 0;
    std::size_t dead_ = 0;
    bool completed_ = false;
};

}  // namespace Engine::Detail
