/*
 * Advances the running tweens once per Tweens phase, then drops the inactive ones and takes in
 * those created meanwhile. A tween sits in either running_ or added_, so kills and counts look
 * through both lists. Killing only marks a tween as finished; its entry stays until the sweep at
 * the end of a phase.
 */
#include "engine/Tween/TweenScheduler.h"

#include <algorithm>

#include "engine/Tween/TweenCore.h"

namespace Engine {

TweenScheduler::TweenScheduler(Runtime&) {}

TweenScheduler::~TweenScheduler() = default;

void TweenScheduler::Add(std::shared_ptr<TweenCore> tween) {
    (advancing_ ? added_ : running_).push_back(std::move(tween));
}

void TweenScheduler::OnPhase(FramePhase phase, float dt) {
    if (phase != FramePhase::Tweens) return;
    // With a zero dt no tween moves, but the sweep and the merge below still run.
    if (dt > 0) {
        advancing_ = true;
        // By index: callbacks only append to added_, never to running_, so the size holds.
        for (std::size_t i = 0; i < running_.size(); ++i) running_[i]->Advance(dt);
        advancing_ = false;
    }
    std::erase_if(running_, [](const auto& t) { return !t->IsActive(); });
    running_.insert(running_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
    added_.clear();
}

int TweenScheduler::Kill(const SceneObject* target, bool complete) {
    if (!target) return 0;
    // Collected first: completion callbacks may start new tweens on the same target, which must survive.
    std::vector<std::shared_ptr<TweenCore>> doomed;
    for (const auto* list : {&running_, &added_})
        for (const auto& t : *list)
            if (t->IsActive() && t->IsOwnedBy(target)) doomed.push_back(t);
    // The shared pointers in doomed keep each core alive through its callback. A tween that an
    // earlier callback already killed returns at once here, yet is still counted.
    for (const auto& t : doomed) t->Kill(complete);
    return static_cast<int>(doomed.size());
}

std::size_t TweenScheduler::ActiveCount() const {
    auto active = [](const auto& t) { return t->IsActive(); };
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), active) +
                                    std::count_if(added_.begin(), added_.end(), active));
}

// A null target counts nothing: IsOwnedBy rejects null, so tweens without an owner don't match it.
std::size_t TweenScheduler::ActiveCount(const SceneObject* target) const {
    auto mine = [target](const auto& t) { return t->IsActive() && t->IsOwnedBy(target); };
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), mine) +
                                    std::count_if(added_.begin(), added_.end(), mine));
}

}  // namespace Engine
