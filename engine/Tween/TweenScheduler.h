// Runs every tween of a runtime in its own frame phase, after the update phase, by the scaled frame time.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Core/RuntimeService.h"

namespace Engine {

class Runtime;
class SceneObject;
class TweenCore;

class TweenScheduler final : public RuntimeService {
public:
    explicit TweenScheduler(Runtime& runtime);
    ~TweenScheduler() override;

    ServiceOrder Order() const override { return ServiceOrder::Tweens; }
    void OnPhase(FramePhase phase, float dt) override;

    // Tweens advance in creation order; one added while tweens advance first moves in the next phase.
    void Add(std::shared_ptr<TweenCore> tween);
    // Returns how many tweens were killed.
    int Kill(const SceneObject* target, bool complete);
    std::size_t ActiveCount() const;
    std::size_t ActiveCount(const SceneObject* target) const;

private:
    std::vector<std::shared_ptr<TweenCore>> running_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // created during the phase
    bool advancing_ = false;
};

}  // namespace Engine
